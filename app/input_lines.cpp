#include "app/input_lines.hpp"

#include <cstdio>
#include <cstdlib>

namespace kingdom {

bool input_says_something(const input_state& before, const input_state& now) {
  const bool moved = now.raw_x != before.raw_x || now.raw_y != before.raw_y;
  const bool keys = now.escape.pressed || now.escape.released || now.back.pressed || now.back.released;
  return moved || now.pointer.pressed || now.pointer.released || keys || now.entering_background;
}

namespace {
// A coordinate in the fewest digits that read back as the very same number: a replay (a report, a resumed
// journal) must move the pointer exactly where the player did, or a glide ends a millionth apart.
struct exact_number {
  char text[32];
  explicit exact_number(double v) {
    std::snprintf(text, sizeof text, "%.9g", v);
    if (std::strtod(text, nullptr) != v) std::snprintf(text, sizeof text, "%.17g", v);
  }
};
}  // namespace

std::size_t input_lines(const input_state& before, const input_state& now, char* out) {
  std::size_t n = 0;
  auto put = [&](const char* format, auto... values) {
    const int w = std::snprintf(out + n, input_lines_room - n, format, values...);
    if (w > 0) n += static_cast<std::size_t>(w) < input_lines_room - n ? static_cast<std::size_t>(w) : 0;
  };
  const bool moved = now.raw_x != before.raw_x || now.raw_y != before.raw_y;
  if (now.pointer.pressed)
    put("press %s %s\n", exact_number(now.raw_x).text, exact_number(now.raw_y).text);
  else if (moved)
    put("move %s %s\n", exact_number(now.raw_x).text, exact_number(now.raw_y).text);
  if (now.pointer.released) put("%s", "release\n");
  auto key = [&](const char* name, const button_state& k) {
    if (k.pressed) put("key_press %s\n", name);
    if (k.released) put("key_release %s\n", name);
  };
  key("escape", now.escape);
  key("back", now.back);
  if (now.entering_background) put("%s", "background\n");
  return n;
}

}  // namespace kingdom
