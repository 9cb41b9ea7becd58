#pragma once

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// The scenario builder: its creation places the whole fixed world.
struct map : entity {
  static constexpr const char* kind_name = "map";

  void on_create() override;
  // Draws the ground the hero walks on, across the whole world.
  void on_draw() override;

 private:
  image_id ground_ = no_image;
};

}  // namespace kingdom
