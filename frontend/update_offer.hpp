#pragma once

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// The menu's offer of a newer version: hidden until the platform has one ready, then a line high in the
// sky that one tap takes, starting the game again in the new version. Only the menu has it, so an update
// never lands in the middle of a game.
struct update_offer : entity {
  static constexpr const char* kind_name = "update_offer";
  static constexpr const char* label = "a new version is ready";
  // A finger's target round the line (44 CSS px on a phone is about 77 units at 720 high).
  static constexpr double half_w = 190, half_h = 40;

  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void on_release() override;
  rect bounds() const override { return {x - half_w, y - half_h, x + half_w, y + half_h}; }
};

}  // namespace kingdom
