#pragma once

#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace kingdom {

// Writes all n bytes to fd, again where a signal cut a write short; false with errno set on a failure.
// Only write(2) and errno: safe in a signal handler too.
inline bool write_all(int fd, const char* p, std::size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    p += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

}  // namespace kingdom
