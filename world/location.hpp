#pragma once

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// A place on the map that does one thing when the hero arrives (its kind, `building`, 1 to 10).
struct location : entity {
  static constexpr const char* kind_name = "location";

  int building = 1;
  int level_required = 0;
  double rotation = 0;  // the mill's fan, in degrees
};

}  // namespace kingdom
