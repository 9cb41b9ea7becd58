#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/runtime/input.hpp"
#include "platform/storage/report_files.hpp"

namespace kingdom {

// The input of the session since it started, kept in memory as script lines, so that a problem report
// (asked for, a fault found, a crash) replays the session exactly from the state it started in. The
// memory is taken once: a frame writes into it and allocates nothing.
class problem_journal {
 public:
  // Lines of input, far more than 15 minutes of the busiest play: a drag moving every shown frame writes
  // about 750 bytes a second, so this holds over 90 minutes of it, and many hours of taps.
  static constexpr std::size_t capacity = std::size_t{4} << 20;

  problem_journal();
  problem_journal(const problem_journal&) = delete;
  problem_journal& operator=(const problem_journal&) = delete;

  // Starts over from the report's head (its header line and saved game), with no input kept.
  void start(std::string head);
  bool started() const { return !head_.empty(); }
  // The input the coming frame runs with; then that it has run. A frame that never ends (a crash) is
  // not counted, so the report replays to the frame before it.
  // Returns whether the input said anything a script must (input_says_something).
  bool frame(const input_state& in);
  void frame_run() { frames_ = frames_ + 1; }
  // A line of its own between this frame and the next (a script line ending in a newline).
  void line(const std::string& text);

  // The report: the head, a line on why it was made, and every input line since the start.
  std::string report(const std::string& why) const;
  // Where a crash finds the same report.
  crash_report_source crash_source() const;

 private:
  void append(const char* text, std::size_t n);
  void flush_frames();

  std::unique_ptr<char[]> ring_;
  volatile std::size_t begin_ = 0, used_ = 0;
  volatile long long frames_ = 0;  // run since the last line
  std::string head_;
  // The head as a crash reads it: emptied while a new head takes its place.
  const char* volatile head_data_ = "";
  volatile std::size_t head_size_ = 0;
  input_state previous_;
  bool lost_ = false;  // the oldest input was let go for want of room
};

}  // namespace kingdom
