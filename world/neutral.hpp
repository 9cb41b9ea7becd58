#pragma once

#include "platform/runtime/runtime.hpp"
#include "world/army_slots.hpp"
#include "world/map_tap.hpp"

namespace kingdom {

// A neutral party on the map: the scenario's forty, and the rebel parties of the hunts.
struct neutral : entity {
  static constexpr const char* kind_name = "neutral";

  int player = 0;
  int level_required = 0;
  int neutralID = 0;
  int prize = 500;
  int rebels = 0;
  slot_table slot_army_id{};
  slot_table slot_army_amount{};
  int army_id = 0;

  void on_create() override;
  void on_press() override;
  void on_release() override;

 private:
  map_tap_press tap_;
};

}  // namespace kingdom
