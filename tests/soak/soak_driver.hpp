#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace kingdom {

struct soak_report {
  bool ok = true;
  long long frames = 0;
  int sessions = 0;
  std::string failure;                       // what broke, and at which frame
  std::string replay;                        // the script that replays the failing session
  std::map<std::string, long long> screens;  // frames spent with each screen up
};

// Plays `frames` frames of headless game with a random stream of presses, holds, drags, releases and
// keys drawn from `seed`, checking the game's invariants after every frame. A session that the player
// ends starts anew.
soak_report soak(std::uint64_t seed, long long frames, const std::string& asset_folder);

}  // namespace kingdom
