#pragma once

#include "data/catalogue.hpp"
#include "platform/runtime/runtime.hpp"

namespace kingdom {

// The information panel of one dwelling on the build screen: its icon, its unit with the stat block and
// the gold price of rebuilding it. It veils the whole view, which also stops the icons under it.
struct buy_build_info : entity {
  static constexpr const char* kind_name = "buy_build_info";

  dwelling_id nb{0};
  image_id building_sprite = no_image;  // the image of the icon that opened it
  double m = 0, n = 0;                  // the build screen's origin, worked out again every drawn frame

  void on_create() override;
  void on_draw() override;
};

}  // namespace kingdom
