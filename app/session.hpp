#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "app/input_recorder.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/services/file_analytics.hpp"
#include "platform/services/local_adverts.hpp"

namespace kingdom {

enum class start_mode { menu, new_game, continue_game };

// One run of the game over a platform: the runtime, the input of the coming frame, and the frame loop.
// Input comes from the user (live) or from a script.
class session {
 public:
  session(platform& host, local_adverts& adverts, file_analytics& analytics, bool live_input);
  ~session();
  session(const session&) = delete;
  session& operator=(const session&) = delete;

  void start(start_mode mode);
  // Runs one frame with the pending input, shows it and waits for the next one.
  void frame();
  bool stopped() const { return closed_ || rt_.ended(); }
  // Writes every frame's input from now on as a replayable script.
  void record_to(std::unique_ptr<input_recorder> recorder) { recorder_ = std::move(recorder); }
  // Writes the wall-clock time (Unix ns) at which the first frame has been shown, for start-up figures.
  void stamp_first_frame_to(std::string path) { first_frame_file_ = std::move(path); }
  // Writes, for every frame from now on, its wall-clock start (Unix ns) and the time (ns) its work and
  // painting took, for frame-rate figures; false when the file cannot be written.
  bool log_frames_to(const std::string& path);

  runtime& rt() { return rt_; }
  const runtime& rt() const { return rt_; }
  platform& host() { return host_; }
  input_state& input() { return input_; }
  local_adverts& adverts() { return adverts_; }
  file_analytics& analytics() { return analytics_; }

 private:
  platform& host_;
  local_adverts& adverts_;
  file_analytics& analytics_;
  runtime rt_;
  input_state input_;
  std::unique_ptr<input_recorder> recorder_;
  bool live_;
  bool closed_ = false;
  std::string first_frame_file_;
  std::FILE* frame_log_ = nullptr;
};

}  // namespace kingdom
