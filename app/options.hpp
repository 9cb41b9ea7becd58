#pragma once

#include <cstdint>
#include <string>

#include "app/session.hpp"

namespace kingdom {

struct options {
  bool headless = false;
  int display_w = 1280, display_h = 720;
  // Display pixels per density-independent pixel; 0: what the machine says (1 headless).
  double density = 0;
  // The display's notch and rounded corners, in display pixels (a recording from a phone names them).
  display_insets insets;
  bool has_seed = false;
  std::uint64_t seed = 0;
  std::string save_dir;   // "" = the per-user data folder
  std::string asset_dir;  // "" = found beside the binary or where it is installed
  start_mode start = start_mode::menu;
  std::string script_file, dump_file, record_file;
  std::string first_frame_file;  // the wall-clock time of the first shown frame goes here
  std::string frame_log_file;    // each frame's start and busy time go here
  int speed = 0;                 // battles' speed at the start, one of battle_speeds; 0: the one kept
  bool fresh_folder = false;     // play in a new data folder of its own, removed at the end (reports)
  bool display_given = false, start_given = false;
  bool help = false, version = false;
};

// Reads the command line; on a bad option returns false with the reason in `error`.
bool parse_options(int argc, char** argv, options& out, std::string& error);
std::string usage_text();
// The options a recorded script names in its first line ("# kingdom: --seed 5 ..."): the seed, display
// and start of the recorded session, taken where the command line does not set them.
bool apply_script_header(const std::string& first_line, options& o, std::string& error);
std::string replay_options(const options& o);

}  // namespace kingdom
