#pragma once

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// The retreat button: leaves the battle on the player's turn, with nothing paid and nothing saved.
struct menu_bot : entity {
  static constexpr const char* kind_name = "menu_bot";

  void on_create() override;
  void on_hold() override;
};

}  // namespace kingdom
