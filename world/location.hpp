#pragma once

#include <array>

#include "platform/runtime/runtime.hpp"
#include "world/map_tap.hpp"

namespace kingdom {

// A place on the map that does one thing when the hero arrives (its kind, `building`, 1 to 10).
struct location : entity {
  static constexpr const char* kind_name = "location";

  int building = 1;
  int level_required = 0;
  double rotation = 0;  // the mill's fan, in degrees

  void on_create() override;
  void on_press() override;
  void on_release() override;
  void on_draw() override;

  // Shows the image of its kind; it is also the area that takes taps.
  void take_kind_image();

 private:
  std::array<image_id, 11> kind_images_{};  // by kind, 1 to 10
  image_id fan_ = no_image;
  map_tap_press tap_;
};

}  // namespace kingdom
