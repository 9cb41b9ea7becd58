#pragma once

#include <cstdint>
#include <fstream>
#include <string>

#include "platform/runtime/input.hpp"

namespace kingdom {

// Writes the input of a session, frame by frame, as a script that replays it exactly: the way a player
// sends us a bug. The first line names the seed, display size and start that the replay needs.
class input_recorder {
 public:
  input_recorder(const std::string& path, const std::string& replay_options);
  ~input_recorder();

  bool ok() const { return static_cast<bool>(out_); }
  // The input that the coming frame runs with.
  void frame(const input_state& in);
  void finish();

 private:
  void flush_frames();

  std::ofstream out_;
  input_state previous_;
  long long pending_frames_ = 0;
};

}  // namespace kingdom
