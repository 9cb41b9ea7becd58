#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "app/session.hpp"
#include "platform/storage/script_files.hpp"

namespace kingdom {

// Runs a session from a script: one command a line, "#" starts a comment.
//   frames N | ms N | press X Y | move X Y | release | tap X Y | scene_tap X Y | scene_press X Y
//   key escape|back | key_press escape|back | key_release escape|back | background | camera X Y
//   dump FILE | shot FILE
// Input lines take effect in the next frame run; only frames, ms, tap, scene_tap and key run frames. Counts
// are of game frames: a battle played faster runs the same ones and shows fewer. A problem report's saved
// game ("begin qor.dat" to "end qor.dat") is passed over. A replay of a session (a problem report, a
// recording that carries its saved game) takes no dump or shot lines: it comes from someone else, and the
// command line's --dump is the one to use.
class script_runner {
 public:
  explicit script_runner(session& s) : session_(s) {}

  // Runs every line; stops at the first bad line (false, with "script line N: why" in `error`) or when
  // the game ends.
  bool run(std::string_view script, std::string& error);
  bool run_line(std::string_view line, std::string& why);

  // The same run in pieces, for a host that must draw and hear the player in between: `begin` with the
  // script (which must outlive the run), then `run_some` until it says the run is over. A piece stops
  // between shown frames (in the middle of a `frames` line too) once `enough` says so, asked after each
  // shown frame and after each line; it returns true while lines wait, false once the run is over (with
  // "script line N: why" in `error` when it stopped at a bad line, which is left as it was otherwise).
  void begin(std::string_view script);
  bool run_some(const std::function<bool()>& enough, std::string& error);

 private:
  // Runs a line, but leaves the game frames of a `frames` line to `frames_left_`.
  bool take_line(std::string_view line, std::string& why);
  void frames(long long n);
  void press_at(double raw_x, double raw_y);
  void release();

  session& session_;
  script_files files_;
  bool replay_of_a_session_ = false;
  // Where a run in pieces stands: the script, the next line's start and number, and the frames its last
  // `frames` line has still to run.
  std::string_view script_;
  std::size_t next_ = 0;
  int line_no_ = 0;
  bool in_save_block_ = false, over_ = true;
  long long frames_left_ = 0;
};

}  // namespace kingdom
