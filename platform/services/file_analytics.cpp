#include "platform/services/file_analytics.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/storage/file_error.hpp"

namespace kingdom {

namespace {
std::string quoted(std::string_view s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    if (static_cast<unsigned char>(c) >= 0x20) out += c;
  }
  return out + "\"";
}
}  // namespace

void file_analytics::initialise(std::string_view, int) {
  initialised_ = true;
}

void file_analytics::send_event(std::string_view category, std::string_view action) {
  events_.emplace_back(std::string(category), std::string(action));
  if (path_.empty() || memory_only_) return;  // with no file, the run's events are only kept in memory
  const std::string line = "{\"category\":" + quoted(category) + ",\"action\":" + quoted(action) + "}\n";
  // Appended only to a plain file of that name: never through a link, and never waiting on a pipe.
  const int fd = ::open(path_.c_str(),
                        O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  struct stat st {};
  std::string why;
  if (fd < 0)
    why = errno == ELOOP ? "it is a link" : file_error_text(errno);
  else if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
    why = "it is not a plain file";
  else if (::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
    why = file_error_text(errno);
  if (fd >= 0) ::close(fd);
  if (!why.empty())
    std::fprintf(stderr, "kingdom: the analytics event is not kept in %s: %s\n", path_.c_str(), why.c_str());
}

}  // namespace kingdom
