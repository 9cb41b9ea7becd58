#include "platform/storage/ini_file_storage.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "platform/storage/data_folder.hpp"
#include "platform/storage/file_error.hpp"
#include "platform/storage/write_all.hpp"

namespace kingdom {

namespace {
// A temporary is named after its file, the writing process and a count: "qor.dat.4711.3.tmp".
bool is_temporary_name(const std::string& name) {
  const std::string tail = ".tmp";
  if (name.size() <= tail.size() || name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
    return false;
  const std::string rest = name.substr(0, name.size() - tail.size());
  const auto count_dot = rest.rfind('.');
  if (count_dot == std::string::npos || count_dot == 0) return false;
  const auto pid_dot = rest.rfind('.', count_dot - 1);
  if (pid_dot == std::string::npos || pid_dot == 0) return false;
  auto digits = [&](std::size_t from, std::size_t to) {
    if (from >= to) return false;
    for (std::size_t i = from; i < to; ++i)
      if (rest[i] < '0' || rest[i] > '9') return false;
    return true;
  };
  return digits(pid_dot + 1, count_dot) && digits(count_dot + 1, rest.size()) &&
         ini_file_storage::safe_name(rest.substr(0, pid_dot));
}
}  // namespace

ini_file_storage::ini_file_storage(std::string folder) : folder_(std::move(folder)) {
  // Past a file-size limit (ulimit -f) the system would kill the game in the middle of a save; ignored, the
  // signal leaves the write to fail with EFBIG, told like a full disk, with the previous save in place.
  std::signal(SIGXFSZ, SIG_IGN);
  std::string ignored;
  make_folders(folder_, ignored);
  remove_leftover_temporaries();
}

// One game runs per data folder, so a temporary found at start-up belongs to a game that was killed.
void ini_file_storage::remove_leftover_temporaries() {
  DIR* dir = ::opendir(folder_.c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    struct stat st {};
    if (is_temporary_name(name) && ::lstat(path_of(name).c_str(), &st) == 0 && S_ISREG(st.st_mode))
      ::unlink(path_of(name).c_str());
  }
  ::closedir(dir);
}

bool ini_file_storage::safe_name(std::string_view file) {
  if (file.empty() || file == "." || file == "..") return false;
  for (char c : file) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

std::string ini_file_storage::path_of(std::string_view file) const {
  return folder_ + "/" + std::string(file);
}

bool ini_file_storage::exists(std::string_view file) {
  if (!safe_name(file)) return false;
  struct stat st {};
  return ::stat(path_of(file).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool ini_file_storage::stored_text(std::string_view file, std::string& text) {
  std::string why;
  return exists(file) && read_file(std::string(file), text, why);
}

void ini_file_storage::remove(std::string_view file) {
  if (safe_name(file)) ::unlink(path_of(file).c_str());
}

void ini_file_storage::open(std::string_view file, bool fresh) {
  document_.clear();
  dirty_ = fresh;
  open_ = safe_name(file) ? std::string(file) : std::string();
  if (open_.empty() || fresh) return;
  std::string text, why;
  if (read_file(open_, text, why))
    document_.load(text);
  else
    tell_damage(open_, why);
}

std::string ini_file_storage::damage(std::string_view file) {
  if (!safe_name(file)) return "";
  std::string text, why;
  if (read_file(std::string(file), text, why)) return "";
  tell_damage(std::string(file), why);
  return why;
}

void ini_file_storage::tell_damage(const std::string& file, const std::string& why) {
  const std::string told = file + ": " + why;
  if (told == told_damage_) return;
  told_damage_ = told;
  std::fprintf(stderr, "kingdom: the saved game %s cannot be read: %s\n", path_of(file).c_str(), why.c_str());
}

bool ini_file_storage::read_file(const std::string& file, std::string& text, std::string& why) const {
  text.clear();
  // Non-blocking, so that a pipe of that name cannot hang the game; only a plain file is read.
  const int fd = ::open(path_of(file).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return true;
    why = file_error_text(errno);
    return false;
  }
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0;
  if (!ok) {
    why = file_error_text(errno);
  } else if (!S_ISREG(st.st_mode)) {
    // Not a file at all: there is nothing saved.
  } else if (st.st_size > max_file_size) {
    why = "it is " + std::to_string(st.st_size / 1024) + " KiB, too large to be a saved game";
    ok = false;
  } else {
    char buffer[16384];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        why = file_error_text(errno);
        ok = false;
        break;
      }
      if (n == 0) break;
      text.append(buffer, static_cast<std::size_t>(n));
      if (static_cast<long long>(text.size()) > max_file_size) {
        why = "it grew too large to be a saved game";
        ok = false;
        break;
      }
    }
  }
  ::close(fd);
  if (!ok) text.clear();
  return ok;
}

void ini_file_storage::close() {
  const std::string file = open_;
  const bool write = !file.empty() && dirty_;
  open_.clear();
  dirty_ = false;
  write_failure_.clear();
  if (!write) return;
  std::string why;
  if (replace_file(file, document_.text(), why)) return;
  write_failure_ = why;
  std::fprintf(stderr, "kingdom: could not save %s: %s\n", path_of(file).c_str(), why.c_str());
}

namespace {
// Why a save could not be written, as a player reads it.
std::string write_error_text(int error_number) {
  return error_number == EACCES || error_number == EPERM ? "the save folder cannot be written"
                                                         : file_error_text(error_number);
}
}  // namespace

bool ini_file_storage::replace_file(const std::string& file, const std::string& text, std::string& why) {
  const std::string path = path_of(file);
  // A temporary of our own, made new: nothing already there under its name (a link, a pipe, another
  // program's file) is ever opened, written through or waited on.
  std::string temp;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    temp = path + "." + std::to_string(::getpid()) + "." + std::to_string(++temporaries_made_) + ".tmp";
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    why = write_error_text(errno);
    return false;
  }
  bool ok = write_all(fd, text.data(), text.size()) && ::fsync(fd) == 0;
  if (!ok) why = write_error_text(errno);
  if (::close(fd) != 0 && ok) {
    why = write_error_text(errno);
    ok = false;
  }
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    why = errno == EISDIR ? file + " is a folder" : write_error_text(errno);
    ok = false;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  // The rename itself reaches the disk only with the folder.
  const int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace kingdom
