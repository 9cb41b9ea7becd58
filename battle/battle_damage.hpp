#pragma once

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// A hit landing at a hit point: the striker of the pair animates and the blood starts. It lasts no
// longer than its own creation.
struct battle_damage : entity {
  static constexpr const char* kind_name = "battle_damage";

  void on_create() override;
};

// Whether a hit point lies in the right frame, the enemy's side.
bool on_enemy_side(const runtime& rt, double hit_x);

}  // namespace kingdom
