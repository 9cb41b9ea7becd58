#pragma once

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// The attack button: the acting stack strikes the chosen target. Its image tells melee from ranged.
struct attack : entity {
  static constexpr const char* kind_name = "attack";

  int click_once = 1;

  void on_create() override;
  void on_release() override;
};

// The player's acting stack strikes the chosen target, if the turn allows it: one of the player's stacks
// has the turn and no exchange plays (the attack button takes clicks), the book is closed, the target lives
// and no spell is under way. The attack button's release and a second tap on the chosen enemy both start
// their attack here, so both make the same checks and the same exchange. True when the attack started.
bool start_players_attack(runtime& rt);

}  // namespace kingdom
