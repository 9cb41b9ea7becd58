#pragma once

#include <cstdint>
#include <string>

#include "platform/runtime/input.hpp"

namespace kingdom {

// Writes the input of a session, frame by frame, as a script that replays it exactly: the way a player
// sends us a bug. Its head (`recording_head`) names the seed, display size and start that the replay
// needs, and carries the saved game the session started from.
class input_recorder {
 public:
  input_recorder(const std::string& path, std::string head);
  ~input_recorder();
  input_recorder(const input_recorder&) = delete;
  input_recorder& operator=(const input_recorder&) = delete;

  // False with the reason in `failure()` once the recording cannot be written.
  bool ok() const { return failure_.empty(); }
  const std::string& failure() const { return failure_; }
  // The input that the coming frame runs with.
  void frame(const input_state& in);
  // A line of its own between the frame just run and the next (a script line ending in a newline).
  void line(const std::string& text);
  // Drops what was recorded and starts again from `head`: the session's game was replaced by another (a
  // resume plays its journal back into a game of its own, whose input the recording then holds).
  void begin_again(std::string head);
  // Writes out the rest and closes the file; false when any of the recording was lost.
  bool finish();

 private:
  void flush_frames();
  void write_out();

  int fd_ = -1;
  std::string pending_text_;
  std::string failure_;
  input_state previous_;
  long long pending_frames_ = 0;
};

}  // namespace kingdom
