#include "app/problem_journal.hpp"

#include <cstdio>

#include "app/input_lines.hpp"

namespace kingdom {

// Not value-initialised: the pages of the ring are only taken from the system as the input fills them.
problem_journal::problem_journal() : ring_(new char[capacity]) {}

void problem_journal::start(std::string head) {
  head_size_ = 0;
  head_ = std::move(head);
  head_data_ = head_.data();
  head_size_ = head_.size();
  begin_ = used_ = 0;
  frames_ = 0;
  previous_ = input_state{};
  lost_ = false;
}

void problem_journal::append(const char* text, std::size_t n) {
  // Room is made by letting go of whole lines from the oldest on.
  while (used_ + n > capacity) {
    std::size_t b = begin_, u = used_;
    do {
      const char c = ring_[b];
      b = (b + 1) % capacity;
      --u;
      if (c == '\n') break;
    } while (u > 0);
    begin_ = b;
    used_ = u;
    lost_ = true;
  }
  std::size_t at = (begin_ + used_) % capacity;
  for (std::size_t i = 0; i < n; ++i) {
    ring_[at] = text[i];
    at = at + 1 == capacity ? 0 : at + 1;
  }
  // The line is counted only once it is whole, for a crash may read the ring at any moment.
  used_ = used_ + n;
}

void problem_journal::flush_frames() {
  if (frames_ == 0) return;
  char line[32];
  const int n = std::snprintf(line, sizeof line, "frames %lld\n", static_cast<long long>(frames_));
  append(line, static_cast<std::size_t>(n));
  frames_ = 0;
}

bool problem_journal::frame(const input_state& in) {
  if (!started()) return false;
  const bool said = input_says_something(previous_, in);
  if (said) {
    flush_frames();
    char lines[input_lines_room];
    append(lines, input_lines(previous_, in, lines));
  }
  previous_ = in;
  return said;
}

void problem_journal::line(const std::string& text) {
  if (!started()) return;
  flush_frames();
  append(text.data(), text.size());
}

std::string problem_journal::report(const std::string& why) const {
  std::string text = head_;
  text += "# reported: " + why + "\n";
  if (lost_)
    text +=
        "# this session outgrew the report's memory: its oldest input is missing, so the replay does not "
        "reach the same state\n";
  text.reserve(text.size() + used_ + 32);
  for (std::size_t i = 0, at = begin_; i < used_; ++i, at = (at + 1) % capacity) text += ring_[at];
  if (frames_ > 0) text += "frames " + std::to_string(frames_) + "\n";
  return text;
}

crash_report_source problem_journal::crash_source() const {
  crash_report_source s;
  s.head = &head_data_;
  s.head_size = &head_size_;
  s.ring = ring_.get();
  s.ring_capacity = capacity;
  s.ring_begin = &begin_;
  s.ring_used = &used_;
  s.frames = &frames_;
  return s;
}

}  // namespace kingdom
