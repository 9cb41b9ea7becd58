#include "platform/services/file_analytics.hpp"

#include <fstream>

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
  std::ofstream out(path_, std::ios::app);
  if (out) out << "{\"category\":" << quoted(category) << ",\"action\":" << quoted(action) << "}\n";
}

}  // namespace kingdom
