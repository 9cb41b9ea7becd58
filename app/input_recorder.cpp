#include "app/input_recorder.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/storage/file_error.hpp"

namespace kingdom {

namespace {
std::string point(double x, double y) {
  char text[64];
  std::snprintf(text, sizeof text, "%.9g %.9g", x, y);
  return text;
}

// The text is written out in pieces of about this size, so a long session holds little of it.
constexpr std::size_t write_size = 64 * 1024;
}  // namespace

input_recorder::input_recorder(const std::string& path, const std::string& replay_options) {
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd_ < 0) failure_ = file_error_text(errno);
  pending_text_.reserve(write_size * 2);
  pending_text_ = "# kingdom: " + replay_options + "\n";
}

input_recorder::~input_recorder() {
  finish();
}

void input_recorder::write_out() {
  const char* p = pending_text_.data();
  std::size_t left = pending_text_.size();
  while (fd_ >= 0 && failure_.empty() && left > 0) {
    const ssize_t n = ::write(fd_, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      failure_ = file_error_text(errno);
      break;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  pending_text_.clear();
}

void input_recorder::flush_frames() {
  if (pending_frames_ > 0) pending_text_ += "frames " + std::to_string(pending_frames_) + "\n";
  pending_frames_ = 0;
}

void input_recorder::key_lines(const char* name, const button_state& now) {
  if (now.pressed) pending_text_ += std::string("key_press ") + name + "\n";
  if (now.released) pending_text_ += std::string("key_release ") + name + "\n";
}

void input_recorder::frame(const input_state& in) {
  const bool moved = in.raw_x != previous_.raw_x || in.raw_y != previous_.raw_y;
  const bool keys = in.escape.pressed || in.escape.released || in.back.pressed || in.back.released;
  if (moved || in.pointer.pressed || in.pointer.released || keys || in.entering_background) {
    flush_frames();
    if (in.pointer.pressed)
      pending_text_ += "press " + point(in.raw_x, in.raw_y) + "\n";
    else if (moved)
      pending_text_ += "move " + point(in.raw_x, in.raw_y) + "\n";
    if (in.pointer.released) pending_text_ += "release\n";
    key_lines("escape", in.escape);
    key_lines("back", in.back);
    if (in.entering_background) pending_text_ += "background\n";
    if (pending_text_.size() >= write_size) write_out();
  }
  ++pending_frames_;
  previous_ = in;
}

bool input_recorder::finish() {
  if (fd_ < 0) return ok();
  flush_frames();
  write_out();
  if (::close(fd_) != 0 && failure_.empty()) failure_ = file_error_text(errno);
  fd_ = -1;
  return ok();
}

}  // namespace kingdom
