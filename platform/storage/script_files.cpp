/*
 * Writes a session's output files by making an empty temporary beside the target, letting a
 * callback fill it and renaming it over the target. The device and inode of a file put in place
 * are remembered, and a later write over an existing file goes ahead only when they match.
 * write_text is the same route with a callback that writes a string.
 */
#include "platform/storage/script_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/storage/file_error.hpp"
#include "platform/storage/write_all.hpp"

namespace kingdom {

// Compares device and inode, not the path: a name used before does not by itself make a file
// replaceable.
bool script_files::made_here(dev_t device, ino_t inode) const {
  return std::find(made_.begin(), made_.end(), std::make_pair(device, inode)) != made_.end();
}

bool script_files::write(const std::string& path, const std::function<bool(const std::string&)>& fill,
                         std::string& why) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0) {
    if (S_ISLNK(st.st_mode)) return why = path + " is a link, which a script never writes through", false;
    if (!S_ISREG(st.st_mode) || !made_here(st.st_dev, st.st_ino))
      return why = path + " is already there, and only a file this session made is written over", false;
  } else if (errno != ENOENT) {
    return why = path + ": " + file_error_text(errno), false;
  }
  std::string temporary;
  int fd = -1;
  // A taken name moves on to the next number, at most 100 times; any other error ends the loop
  // with errno still holding the reason.
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    temporary = path + "." + std::to_string(::getpid()) + "." + std::to_string(++temporaries_made_) + ".tmp";
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return why = path + ": " + file_error_text(errno), false;
  ::close(fd);
  if (!fill(temporary)) {
    ::unlink(temporary.c_str());
    return why = "cannot write " + path, false;
  }
  // A picture the platform chose not to keep (a frame with damaged art, which stops the game) leaves the
  // temporary empty: nothing is put in place.
  if (::lstat(temporary.c_str(), &st) == 0 && st.st_size == 0) {
    ::unlink(temporary.c_str());
    return true;
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    why = path + ": " + file_error_text(errno);
    ::unlink(temporary.c_str());
    return false;
  }
  // The rename gives the path the temporary's inode, so every write has a new pair to remember.
  if (::lstat(path.c_str(), &st) == 0) made_.emplace_back(st.st_dev, st.st_ino);
  return true;
}

bool script_files::write_text(const std::string& path, const std::string& text, std::string& why) {
  return write(
      path,
      [&text](const std::string& temporary) {
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) return false;
        const bool ok = write_all(fd, text.data(), text.size());
        // close stands first so that it runs even after a failed write.
        return ::close(fd) == 0 && ok;
      },
      why);
}

}  // namespace kingdom
