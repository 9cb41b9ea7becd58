#pragma once

#include "data/catalogue.hpp"
#include "platform/runtime/runtime.hpp"
#include "world/army_slots.hpp"
#include "world/map_tap.hpp"

namespace kingdom {

// The player's castle: its garrison, its dwellings and the hero visiting it.
struct castle : entity {
  static constexpr const char* kind_name = "castle";

  int player = 1;
  int castle_race = 1;
  entity_ref hero_in_castle;
  slot_table castle_slot_army_id{};
  slot_table castle_slot_army_amount{};
  dwelling_table building{};     // 1 when dwelling i stands
  dwelling_table army_id{};      // the unit recruited at dwelling i
  dwelling_table army_amount{};  // kept only for the save file

  void on_create() override;
  void on_press() override;
  void on_release() override;
  void on_draw() override;

 private:
  map_tap_press tap_;
};

}  // namespace kingdom
