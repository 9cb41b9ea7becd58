#include "platform/storage/ini_text.hpp"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/runtime/plain_text.hpp"

namespace kingdom {

namespace {
std::string_view trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r\n");
  return s.substr(first, last - first + 1);
}
}  // namespace

ini_document::sections ini_document::parse(const std::string& text) {
  sections found;
  std::string_view body = text;
  // An editor may put a byte-order mark before the first section.
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) body.remove_prefix(3);
  // Every line is read as a view into the text: only the names and values kept are copied. A section
  // is listed only once a key comes under it.
  std::string section;
  keys* under = nullptr;
  for (const std::string_view raw : lines_of(body)) {
    const std::string_view line = trim(raw);
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line.front() == '[') {
      const auto close = line.find(']');
      if (close != std::string_view::npos) {
        section = std::string(trim(line.substr(1, close - 1)));
        under = nullptr;
      }
      continue;
    }
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    std::string_view value = trim(line.substr(eq + 1));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    if (!under) under = &found[section];
    (*under)[std::string(trim(line.substr(0, eq)))] = std::string(value);
  }
  return found;
}

std::string ini_document::format(double value) {
  char text[40];
  // Below 2^53 whole doubles are exact, so 3.0 is stored as "3". Others get 17 significant digits,
  // enough to restore the same double: 0.1 becomes "0.10000000000000001".
  if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 9007199254740992.0)
    std::snprintf(text, sizeof text, "%.0f", value);
  else
    std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

std::string ini_document::text() const {
  std::string out;
  for (const auto& [section, keys] : sections_) {
    out += "[" + section + "]\n";
    for (const auto& [key, value] : keys) out += key + "=" + value + "\n";
  }
  return out;
}

void ini_document::write_real(std::string_view section, std::string_view key, double value) {
  sections_[std::string(section)][std::string(key)] = format(value);
}

double ini_document::read_real(std::string_view section, std::string_view key, double fallback) const {
  const auto s = sections_.find(section);
  if (s == sections_.end()) return fallback;
  const auto k = s->second.find(key);
  if (k == s->second.end() || k->second.empty()) return fallback;
  const char* begin = k->second.c_str();
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(begin, &end);
  // The whole value must be a finite number: "12abc", "nan" and overflow read as missing.
  if (end == begin || *end != '\0' || errno == ERANGE || !std::isfinite(value)) return fallback;
  return value;
}

}  // namespace kingdom
