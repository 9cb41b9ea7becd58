#pragma once

#include "platform/runtime/runtime.hpp"
#include "world/army_slots.hpp"

namespace kingdom {

// The player's hero on the map.
struct hero : entity {
  static constexpr const char* kind_name = "hero";

  int player = 1;
  slot_table slot_army_id{};
  slot_table slot_army_amount{};
  int max_mana = 50;
  int current_mana = 15;
  double target_x = 0, target_y = 0;
  entity_ref target_id;
  int draw_info = 0;
};

}  // namespace kingdom
