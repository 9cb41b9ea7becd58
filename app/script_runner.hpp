#pragma once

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

 private:
  void frames(long long n);
  void press_at(double raw_x, double raw_y);
  void release();

  session& session_;
  script_files files_;
  bool replay_of_a_session_ = false;
};

}  // namespace kingdom
