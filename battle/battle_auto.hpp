#pragma once

#include "battle/army_fight.hpp"
#include "battle/battle_speed.hpp"
#include "platform/runtime/runtime.hpp"

namespace kingdom {

struct army_in_battle;

// The auto-battle button, beside the speed button and as large, in every battle but the tutorial's. While
// it is lit the game plays the player's turns by one rule, with the same taps a player would make on the
// chosen stack (the first chooses it, the second attacks it), so a battle under auto plays out exactly as
// those taps would and replays from the taps on the button alone. It plays on until it is tapped again or
// the battle ends; the banner still waits for the player's tap. Kept across the battles of one launch.
struct battle_auto : entity {
  static constexpr const char* kind_name = "battle_auto";

  bool on = false;

  void on_create() override;
  void on_step() override;
  void on_release() override;
};

// An enemy stack as the rule weighs it: what a blow on it reads.
struct blow_target {
  double amout_of_army = 0, army_hth = 0, army_hth_left = 0, army_def = 0;
};

// The units of `target` that a blow of `striker` kills at the blow's mean roll (the least damage plus half
// its random extra), by the game's own blow: at most the stack's whole amount.
double units_killed_at_mean_roll(const striker_values& striker, const blow_target& target);

// The rule that auto plays the player's turns by: each of the player's stacks, on its turn, attacks the
// enemy stack that its blow would kill the most units of, at the blow's mean roll; ties go to the lowest
// slot. It casts no spells and never retreats or defends. Null when no enemy stack lives.
army_in_battle* auto_battle_target(runtime& rt, const army_in_battle& acting);

}  // namespace kingdom
