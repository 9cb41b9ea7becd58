/*
 * Gathers a session's input as script text and writes it to a file in large pieces. A frame whose
 * input says nothing new is only counted, and the count becomes a "frames" line before any other
 * text is added, which keeps input and waiting in order. The first failure is kept and stops all
 * later writing.
 */
#include "app/input_recorder.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

#include "app/input_lines.hpp"
#include "platform/storage/file_error.hpp"

namespace kingdom {

namespace {
// The text is written out in pieces of about this size, so a long session holds little of it.
constexpr std::size_t write_size = 64 * 1024;
}  // namespace

input_recorder::input_recorder(const std::string& path, std::string head) {
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd_ < 0) failure_ = file_error_text(errno);
  pending_text_ = std::move(head);
  pending_text_.reserve(pending_text_.size() + write_size * 2);
}

input_recorder::~input_recorder() {
  finish();
}

void input_recorder::begin_again(std::string head) {
  // ftruncate() leaves the file offset where it was; without the lseek() the new head would land
  // after a gap of zero bytes.
  if (fd_ >= 0 && failure_.empty() && (::ftruncate(fd_, 0) != 0 || ::lseek(fd_, 0, SEEK_SET) < 0))
    failure_ = file_error_text(errno);
  pending_text_ = std::move(head);
  pending_text_.reserve(pending_text_.size() + write_size * 2);
  previous_ = input_state{};
  pending_frames_ = 0;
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
    // write() may take only part of the text, so the loop goes on from where it stopped.
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  // Cleared after a failure too, so a recording that cannot be written does not pile up in memory.
  pending_text_.clear();
}

void input_recorder::flush_frames() {
  if (pending_frames_ > 0) pending_text_ += "frames " + std::to_string(pending_frames_) + "\n";
  pending_frames_ = 0;
}

void input_recorder::frame(const input_state& in) {
  if (input_says_something(previous_, in)) {
    flush_frames();
    char lines[input_lines_room];
    pending_text_.append(lines, input_lines(previous_, in, lines));
    if (pending_text_.size() >= write_size) write_out();
  }
  // Counted after its own lines: a press followed by nine quiet frames gives the press line, then
  // "frames 10".
  ++pending_frames_;
  previous_ = in;
}

void input_recorder::line(const std::string& text) {
  flush_frames();
  pending_text_ += text;
}

bool input_recorder::finish() {
  // A second call, such as the destructor's, finds the file closed and only repeats the result.
  if (fd_ < 0) return ok();
  flush_frames();
  write_out();
  if (::close(fd_) != 0 && failure_.empty()) failure_ = file_error_text(errno);
  fd_ = -1;
  return ok();
}

}  // namespace kingdom
