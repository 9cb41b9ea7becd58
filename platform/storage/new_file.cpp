#include "platform/storage/new_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/storage/file_error.hpp"

namespace kingdom {

int create_new_file(const std::string& folder, const std::string& stem, const std::string& extension,
                    std::string& path, std::string& error) {
  for (int n = 1; n <= 100; ++n) {
    path = folder + "/" + stem + (n == 1 ? "" : "-" + std::to_string(n)) + extension;
    // O_EXCL refuses any name that exists, a link included, so no link is followed and no pipe opened.
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd >= 0) return fd;
    if (errno != EEXIST) {
      error = path + ": " + file_error_text(errno);
      return -1;
    }
  }
  error = "every name from " + folder + "/" + stem + extension + " on is taken";
  return -1;
}

}  // namespace kingdom
