#pragma once

#include <string>

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// The rules that must hold after every frame, whatever the player did. Returns "" when all hold, else what
// broke.
std::string check_invariants(const runtime& rt);

// The rules that span the frames of one battle: it is settled by a single banner, and it pays its prize
// and its level at most once. And it ends: a banner made hidden shows as soon as the last effect has played,
// and the battle never stands for long with no stack able to act and nothing playing (a turn given to no
// one, an enemy that never strikes, a player's turn whose buttons all refuse). Shown every frame of one
// session; returns "" when all hold, else what broke.
class battle_watch {
 public:
  // The frames a banner may stay hidden with no effect playing, and a battle may stand with nothing
  // going on: far more than taking a turn past empty entries or the enemy's second of waiting needs.
  static constexpr int banner_frames = 3, stalled_frames = 150;

  std::string check(const runtime& rt);

 private:
  std::string check_liveness(const runtime& rt);

  entity_id battle_ = 0, banner_ = 0;
  long long gold_at_start_ = 0;
  int level_at_start_ = 0;
  int banner_hidden_ = 0, stalled_ = 0;
};

}  // namespace kingdom
