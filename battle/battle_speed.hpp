#pragma once

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// The battle's speed button, top centre over the battlefield, where no stack, frame or button stands:
// each tap moves it on to the next of the catalogue's speeds (1x, 2x, 3x) and from the last to the first. At
// speed k the game runs k of its frames for each frame it shows, so every wait, draw and count of the battle
// is what it is at 1x, only sooner. The tutorial's battle starts at 1x; any other at the speed last chosen,
// which is kept across launches.
struct battle_speed : entity {
  static constexpr const char* kind_name = "battle_speed";
  int speed = 1;

  void on_create() override;
  void on_step() override;
  void on_release() override;
};

// The speed kept in the settings file; the first of the speeds when there is none or it holds no speed.
int stored_battle_speed(ini_storage& storage);
void store_battle_speed(ini_storage& storage, int speed);
// Game frames to run for the next shown frame: the battle's speed while a battle is up, else 1.
int game_frames_per_shown_frame(const runtime& rt);

}  // namespace kingdom
