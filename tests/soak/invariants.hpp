#pragma once

#include <string>

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// The rules that must hold after every frame, whatever the player did. Returns "" when all hold, else what
// broke.
std::string check_invariants(const runtime& rt);

// The rules that span the frames of one battle: it is settled by a single banner, and it pays its prize
// and its level at most once. Shown every frame of one session; returns "" when all hold, else what broke.
class battle_watch {
 public:
  std::string check(const runtime& rt);

 private:
  entity_id battle_ = 0, banner_ = 0;
  long long gold_at_start_ = 0;
  int level_at_start_ = 0;
};

}  // namespace kingdom
