#pragma once

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// The scripted advisor of a new game.
struct tutorial : entity {
  static constexpr const char* kind_name = "tutorial";

  int i = 0;
};

}  // namespace kingdom
