/*
 * Picks, creates and locks the folder that saved games live in, and makes, fills and removes
 * short-lived folders for replays. Failures come back as false or "" with one line in `error`,
 * except in removal, which ignores them. The lock is a file inside the folder, so make_folders has
 * to succeed before data_folder_lock::take can work on a new folder.
 */
#include "platform/storage/data_folder.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/storage/file_error.hpp"
#include "platform/storage/write_all.hpp"

namespace kingdom {

std::string make_fresh_folder(std::string& error) {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp == '/' ? tmp : "/tmp") + "/small-kingdom-replay-XXXXXX";
  // mkdtemp writes the chosen name over the X's, so it needs a writable, terminated copy.
  std::vector<char> path(pattern.begin(), pattern.end());
  path.push_back('\0');
  if (!::mkdtemp(path.data())) {
    error = "cannot make a folder to replay in (" + pattern + "): " + file_error_text(errno);
    return "";
  }
  return path.data();
}

bool put_file(const std::string& folder, const std::string& name, const std::string& text,
              std::string& error) {
  const std::string path = folder + "/" + name;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC, 0644);
  const bool ok = fd >= 0 && write_all(fd, text.data(), text.size());
  // The reason is taken before the close below, which could change errno.
  if (!ok) error = "cannot write " + path + ": " + file_error_text(errno);
  if (fd >= 0) ::close(fd);
  return ok;
}

void remove_fresh_folder(const std::string& path) {
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

std::string user_data_folder(std::string& error) {
  // A relative XDG_DATA_HOME is to be ignored, as the XDG rules say.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
    return std::string(xdg) + "/small-kingdom";
  std::string home;
  if (const char* h = std::getenv("HOME"); h && *h) {
    home = h;
  } else if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir && *user->pw_dir == '/') {
    home = user->pw_dir;
  } else {
    error = "no home folder to keep saved games in: set HOME, or choose a folder with --save-dir DIR";
    return "";
  }
  return home + "/.local/share/small-kingdom";
}

bool make_folders(const std::string& path, std::string& error) {
  if (path.empty()) {
    error = "no save folder given";
    return false;
  }
  std::size_t at = 0;
  while (at != std::string::npos) {
    // Each turn makes one more level: "/a/b" gives "/a", then "/a/b". Searching from at + 1 passes
    // over a leading slash, and a prefix that ends in one, as from "a//b" or a trailing slash, is
    // skipped.
    at = path.find('/', at + 1);
    const std::string partial = path.substr(0, at);
    if (partial.empty() || partial.back() == '/') continue;
    if (::mkdir(partial.c_str(), 0755) == 0) continue;
    const int why = errno;
    struct stat st {};
    // An existing folder is no failure. stat follows links, so a link to a folder is accepted as
    // well.
    if (why == EEXIST && ::stat(partial.c_str(), &st) == 0) {
      if (S_ISDIR(st.st_mode)) continue;
      error = "cannot make the save folder " + path + ": " + partial + " is a file, not a folder";
      return false;
    }
    error = "cannot make the save folder " + path + ": " + file_error_text(why);
    return false;
  }
  return true;
}

data_folder_lock::~data_folder_lock() {
  if (fd_ >= 0) ::close(fd_);
}

bool data_folder_lock::take(const std::string& folder, std::string& error) {
  const std::string path = folder + "/" + file_name;
  const int flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | flags, 0644);
  // In a folder that refuses writing, an existing lock file can still be locked through a
  // read-only descriptor. When even that cannot be opened, the call succeeds with no lock held.
  if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
    fd = ::open(path.c_str(), O_RDONLY | flags);
    if (fd < 0) return true;
  }
  if (fd < 0) {
    error = "cannot lock the save folder " + folder + ": " + path + ": " + file_error_text(errno);
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    error = "cannot lock the save folder " + folder + ": " + path + " is not a plain file";
    return false;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int why = errno;
    ::close(fd);
    if (why == EWOULDBLOCK) {
      error = "another copy of the game is already running with the saved games in " + folder;
      return false;
    }
    return true;  // a file system without locks: play on, as before
  }
  // The old descriptor goes only once the new lock is held, so a failed take keeps an earlier
  // lock.
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
  return true;
}

}  // namespace kingdom
