#include "platform/storage/ini_file_storage.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace kingdom {

namespace {
std::string trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  const auto last = s.find_last_not_of(" \t\r\n");
  return s.substr(first, last - first + 1);
}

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

std::map<std::string, std::map<std::string, std::string>> ini_file_storage::parse(const std::string& text) {
  std::map<std::string, std::map<std::string, std::string>> sections;
  std::istringstream in(text);
  std::string line, section;
  while (std::getline(in, line)) {
    line = trim(line);
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line.front() == '[') {
      const auto close = line.find(']');
      if (close != std::string::npos) section = trim(line.substr(1, close - 1));
      continue;
    }
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string value = trim(line.substr(eq + 1));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    sections[section][trim(line.substr(0, eq))] = value;
  }
  return sections;
}

std::string ini_file_storage::format(double value) {
  char text[40];
  if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 9007199254740992.0)
    std::snprintf(text, sizeof text, "%.0f", value);
  else
    std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

void ini_file_storage::open(std::string_view file, bool fresh) {
  sections_.clear();
  dirty_ = fresh;
  open_file_ = safe_name(file) ? std::string(file) : std::string();
  if (open_file_.empty() || fresh) return;
  std::ifstream in(path_of(open_file_), std::ios::binary);
  if (!in) return;
  std::ostringstream text;
  text << in.rdbuf();
  sections_ = parse(text.str());
}

void ini_file_storage::write_real(std::string_view section, std::string_view key, double value) {
  if (open_file_.empty()) return;
  sections_[std::string(section)][std::string(key)] = format(value);
  dirty_ = true;
}

double ini_file_storage::read_real(std::string_view section, std::string_view key, double fallback) {
  const auto s = sections_.find(std::string(section));
  if (s == sections_.end()) return fallback;
  const auto k = s->second.find(std::string(key));
  if (k == s->second.end() || k->second.empty()) return fallback;
  const char* begin = k->second.c_str();
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(begin, &end);
  // The whole value must be a finite number: "12abc", "nan" and overflow read as missing.
  if (end == begin || *end != '\0' || errno == ERANGE || !std::isfinite(value)) return fallback;
  return value;
}

void ini_file_storage::close() {
  if (open_file_.empty() || !dirty_) {
    open_file_.clear();
    return;
  }
  std::string text;
  for (const auto& [section, keys] : sections_) {
    text += "[" + section + "]\n";
    for (const auto& [key, value] : keys) text += key + "=" + value + "\n";
  }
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
