#pragma once

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// The menu's small "report a problem" link: a tap asks for a problem report of the session, which the
// window keeps in the data folder and a page downloads. It changes nothing of the game.
struct report_link : entity {
  static constexpr const char* kind_name = "report_link";
  static constexpr const char* label = "report a problem";
  // A finger's target (44 CSS px on a phone is about 77 units at 720 high) round a small text.
  static constexpr double half_w = 140, half_h = 40;

  void on_create() override;
  void on_draw() override;
  void on_release() override;
  rect bounds() const override { return {x - half_w, y - half_h, x + half_w, y + half_h}; }
};

}  // namespace kingdom
