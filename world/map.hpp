#pragma once

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// The scenario builder: its creation places the whole fixed world.
struct map : entity {
  static constexpr const char* kind_name = "map";
};

}  // namespace kingdom
