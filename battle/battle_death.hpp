#pragma once

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// The death animation of a stack. Its end lays the dead to rest as tombs and hands the turn on, or shows
// the banner when a side is gone.
struct battle_death : entity {
  static constexpr const char* kind_name = "battle_death";

  void on_create() override;
  void on_animation_end() override;
};

}  // namespace kingdom
