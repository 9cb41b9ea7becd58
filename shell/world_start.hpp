#pragma once

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// Placed in the world scene when it starts: it creates the controller and removes itself at once, so it
// never takes a frame step.
struct world_start : entity {
  static constexpr const char* kind_name = "world_start";

  void on_create() override;
};

}  // namespace kingdom
