#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/runtime/runtime.hpp"

namespace kingdom {

struct soak_report {
  bool ok = true;
  long long frames = 0;
  int sessions = 0;
  std::string failure;  // what broke, and at which frame
  std::string replay;   // the script that replays the failing session
  // The failing session kept for its replay: the script and the save folder as the session began.
  std::string replay_folder;
  std::string replay_command;                // the command line that replays it, "kingdom" being the game
  std::string dump;                          // the game's state when the check failed, as --dump writes it
  std::map<std::string, long long> screens;  // frames spent with each screen up
};

// Plays `frames` frames of headless game with a random stream of presses, holds, drags, releases and
// keys drawn from `seed`, checking the game's invariants after every frame. A session that the player
// ends starts anew.
soak_report soak(std::uint64_t seed, long long frames, const std::string& asset_folder);

// What is checked after every frame: "" while all holds, else what broke.
using frame_check = std::function<std::string(const runtime&)>;
soak_report soak(std::uint64_t seed, long long frames, const std::string& asset_folder,
                 const frame_check& check);

}  // namespace kingdom
