#include "platform/storage/ini_file_storage.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace kingdom {

namespace {
bool write_all(int fd, const std::string& data) {
  const char* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}
}  // namespace

ini_file_storage::ini_file_storage(std::string folder) : folder_(std::move(folder)) {
  make_folders(folder_);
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

void ini_file_storage::remove(std::string_view file) {
  if (safe_name(file)) ::unlink(path_of(file).c_str());
}

void ini_file_storage::open(std::string_view file, bool fresh) {
  document_.clear();
  dirty_ = fresh;
  open_file_ = safe_name(file) ? std::string(file) : std::string();
  if (open_file_.empty() || fresh) return;
  std::ifstream in(path_of(open_file_), std::ios::binary);
  if (!in) return;
  std::ostringstream text;
  text << in.rdbuf();
  document_.load(text.str());
}

void ini_file_storage::write_real(std::string_view section, std::string_view key, double value) {
  if (open_file_.empty()) return;
  document_.write_real(section, key, value);
  dirty_ = true;
}

double ini_file_storage::read_real(std::string_view section, std::string_view key, double fallback) {
  return document_.read_real(section, key, fallback);
}

void ini_file_storage::close() {
  if (open_file_.empty() || !dirty_) {
    open_file_.clear();
    return;
  }
  const std::string text = document_.text();
  const std::string path = path_of(open_file_), temp = path + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  bool ok = fd >= 0 && write_all(fd, text) && ::fsync(fd) == 0;
  if (fd >= 0) ok = (::close(fd) == 0) && ok;
  if (ok && ::rename(temp.c_str(), path.c_str()) == 0) {
    // The rename itself reaches the disk only with the folder.
    const int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
      ::fsync(dir);
      ::close(dir);
    }
  } else {
    ::unlink(temp.c_str());
  }
  open_file_.clear();
  dirty_ = false;
}

bool make_folders(const std::string& path) {
  if (path.empty()) return false;
  std::string partial;
  std::size_t at = 0;
  while (at != std::string::npos) {
    at = path.find('/', at + 1);
    partial = path.substr(0, at);
    if (partial.empty()) continue;
    if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
  }
  return true;
}

std::string user_data_folder() {
  std::string base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::string(home) + "/.local/share";
  } else {
    base = "/tmp";
  }
  std::string folder = base + "/small-kingdom";
  make_folders(folder);
  return folder;
}

}  // namespace kingdom
