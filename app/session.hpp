#pragma once

#include <climits>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "app/input_recorder.hpp"
#include "app/problem_journal.hpp"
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
  // Runs the game frames of one shown frame with the pending input (one, or a battle's speed, but at most
  // `most`), shows the last and waits for the next one. Returns how many game frames ran.
  int frame(int most = INT_MAX);
  // Runs `count` shown frames one after the other, each with its own input and its own wait, and shows
  // only the last: a display whose frames come late keeps the game's pace. Stops after the frame in
  // which the game stops.
  void frames(int count);
  bool stopped() const { return closed_ || rt_.ended(); }
  // Writes every frame's input from now on as a replayable script.
  void record_to(std::unique_ptr<input_recorder> recorder) { recorder_ = std::move(recorder); }
  // Writes the wall-clock time (Unix ns) at which the first frame has been shown, for start-up figures.
  void stamp_first_frame_to(std::string path) { first_frame_file_ = std::move(path); }
  // Writes, for every frame from now on, its wall-clock start (Unix ns) and the time (ns) its work and
  // painting took, for frame-rate figures; false when the file cannot be written.
  bool log_frames_to(const std::string& path);

  // Keeps the input from now on for problem reports, which replay with `replay_options` from the saved
  // game now in the data folder. Call before start.
  void keep_problem_journal(const std::string& replay_options);
  // The problem report of the session so far, with why it was made, and a line when a save of the session
  // failed, which its replay cannot repeat.
  std::string problem_report(const std::string& why) const;
  const problem_journal& journal() const { return journal_; }

  // Shows the toast that tells the player what was kept outside the game (a report asked for with F9, a
  // screenshot). It is not born of the game's input, so reports and recordings carry it as a line of its
  // own, and a replay shows it between the same frames.
  void show_notice(const std::string& words);

  runtime& rt() { return rt_; }
  const runtime& rt() const { return rt_; }
  platform& host() { return host_; }
  input_state& input() { return input_; }
  local_adverts& adverts() { return adverts_; }
  file_analytics& analytics() { return analytics_; }

 private:
  void run_game_frame();
  // Takes the pending input and runs the game frames of one shown frame, at most `most`.
  int run_shown_frame(int most);
  void show();
  // Keeps a report; returns the words of the toast that tells where, "" when no report is kept.
  std::string report_problem(const std::string& why);

  platform& host_;
  local_adverts& adverts_;
  file_analytics& analytics_;
  runtime rt_;
  input_state input_;
  std::unique_ptr<input_recorder> recorder_;
  problem_journal journal_;
  bool fault_reported_ = false;
  bool live_;
  bool closed_ = false;
  std::string first_frame_file_;
  std::FILE* frame_log_ = nullptr;
};

}  // namespace kingdom
