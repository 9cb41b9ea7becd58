#include "platform/storage/journal_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/storage/file_error.hpp"
#include "platform/storage/write_all.hpp"

namespace kingdom {

namespace {
constexpr const char* temporary_name = "resume.journal.tmp";

std::string open_error_text(int error_number) {
  return error_number == ELOOP ? "is a link" : "cannot be read: " + file_error_text(error_number);
}

// The rename of a new journal reaches the disk only with its folder.
void sync_folder(const std::string& folder) {
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  ::fsync(dir);
  ::close(dir);
}
}  // namespace

journal_file::journal_file(std::string folder)
    : folder_(std::move(folder)), path_(folder_ + "/" + file_name) {}

journal_file::~journal_file() {
  close_file();
}

void journal_file::close_file() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool journal_file::load(std::string& bytes, std::string& why) {
  bytes.clear();
  why.clear();
  const int fd = ::open(path_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return false;
    why = open_error_text(errno);
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    why = "is not a file";
  } else if (static_cast<unsigned long long>(st.st_size) > max_size) {
    why = "outgrew its room (" + std::to_string(st.st_size / 1024) + " KiB)";
  } else {
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        why = "cannot be read: " + file_error_text(errno);
        break;
      }
      if (n == 0) break;
      bytes.append(buffer, static_cast<std::size_t>(n));
      if (bytes.size() > max_size) {
        why = "outgrew its room";
        break;
      }
    }
  }
  ::close(fd);
  if (!why.empty()) bytes.clear();
  return why.empty();
}

bool journal_file::start(const std::string& bytes, std::string& why) {
  close_file();
  const std::string temporary = folder_ + "/" + temporary_name;
  // A temporary left by a game killed while it wrote one is ours to remove; anything else of that name
  // (a link) is removed too, never written through: the new one is made with O_EXCL.
  ::unlink(temporary.c_str());
  const int fd =
      ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) {
    why = open_error_text(errno);
    return false;
  }
  bool ok = write_all(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
  if (ok && ::rename(temporary.c_str(), path_.c_str()) != 0) ok = false;
  if (!ok) {
    why = file_error_text(errno);
    ::close(fd);
    ::unlink(temporary.c_str());
    return false;
  }
  sync_folder(folder_);
  fd_ = fd;
  return true;
}

bool journal_file::keep_first(std::size_t size, std::string& why) {
  close_file();
  const int fd = ::open(path_.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  struct stat st {};
  if (fd < 0) {
    why = open_error_text(errno);
    return false;
  }
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (!ok) why = "is not a file";
  if (ok &&
      (::ftruncate(fd, static_cast<off_t>(size)) != 0 || ::fsync(fd) != 0 || ::lseek(fd, 0, SEEK_END) < 0)) {
    why = file_error_text(errno);
    ok = false;
  }
  if (!ok) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

bool journal_file::append(const std::string& bytes, std::string& why) {
  if (fd_ < 0) {
    why = "the journal is not open";
    return false;
  }
  // fdatasync: the bytes and the file's new length, which is all an append changes.
  if (write_all(fd_, bytes.data(), bytes.size()) && ::fdatasync(fd_) == 0) return true;
  why = file_error_text(errno);
  return false;
}

void journal_file::end() {
  close_file();
  ::unlink(path_.c_str());
  sync_folder(folder_);
}

void journal_file::set_aside() {
  close_file();
  struct stat st {};
  // A link is removed, not moved: nothing of ours is ever written or read through it.
  if (::lstat(path_.c_str(), &st) == 0 && S_ISREG(st.st_mode))
    ::rename(path_.c_str(), (folder_ + "/" + aside_name).c_str());
  else
    ::unlink(path_.c_str());
  sync_folder(folder_);
}

}  // namespace kingdom
