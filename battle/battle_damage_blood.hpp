#pragma once

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// The blood of a hit. Its end shows the answer of a melee blow, a death, or hands the turn on.
struct battle_damage_blood : entity {
  static constexpr const char* kind_name = "battle_damage_blood";

  void on_create() override;
  void on_animation_end() override;
};

}  // namespace kingdom
