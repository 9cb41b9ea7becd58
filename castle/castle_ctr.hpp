#pragma once

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// The castle view's controller; the castle view is open exactly while it exists. Its creation lays out
// the strip and the standing buildings from the castle record; it draws the backdrop behind them.
struct castle_ctr : entity {
  static constexpr const char* kind_name = "castle_ctr";

  double m = 0, n = 0;  // the castle view's origin, its own position
  image_id bcg_castle = no_image;
  int local_castle_race = 1;  // the castle view always reads the catalogue with race 1
  image_id sides = no_image;  // what a wide display shows beside the view

  void on_create() override;
  void on_draw() override;
  void on_destroy() override;
};

// Depths of the castle view, front to back: the recruitment panel over everything, the labels over the
// strip, the buildings, then the backdrop, which still lies in front of the hero on the map.
namespace castle_depth {
inline constexpr int army_screen = -15;
inline constexpr int army_lable_c = -14;
inline constexpr int castle_bot = -13;
inline constexpr int building = -12;
inline constexpr int castle_ctr = -11;
}  // namespace castle_depth

}  // namespace kingdom
