#include "app/input_recorder.hpp"

#include <cstdio>

namespace kingdom {

namespace {
std::string point(double x, double y) {
  char text[64];
  std::snprintf(text, sizeof text, "%.9g %.9g", x, y);
  return text;
}

void key_lines(std::ofstream& out, const char* name, const button_state& now) {
  if (now.pressed) out << "key_press " << name << "\n";
  if (now.released) out << "key_release " << name << "\n";
}
}  // namespace

input_recorder::input_recorder(const std::string& path, const std::string& replay_options)
    : out_(path, std::ios::trunc) {
  out_ << "# kingdom: " << replay_options << "\n";
}

input_recorder::~input_recorder() {
  finish();
}

void input_recorder::flush_frames() {
  if (pending_frames_ > 0) out_ << "frames " << pending_frames_ << "\n";
  pending_frames_ = 0;
}

void input_recorder::frame(const input_state& in) {
  const bool moved = in.raw_x != previous_.raw_x || in.raw_y != previous_.raw_y;
  const bool keys = in.escape.pressed || in.escape.released || in.back.pressed || in.back.released;
  if (moved || in.pointer.pressed || in.pointer.released || keys || in.entering_background) {
    flush_frames();
    if (in.pointer.pressed)
      out_ << "press " << point(in.raw_x, in.raw_y) << "\n";
    else if (moved)
      out_ << "move " << point(in.raw_x, in.raw_y) << "\n";
    if (in.pointer.released) out_ << "release\n";
    key_lines(out_, "escape", in.escape);
    key_lines(out_, "back", in.back);
    if (in.entering_background) out_ << "background\n";
  }
  ++pending_frames_;
  previous_ = in;
}

void input_recorder::finish() {
  if (!out_.is_open()) return;
  flush_frames();
  out_.close();
}

}  // namespace kingdom
