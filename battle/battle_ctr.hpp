#pragma once

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// The battle controller; a battle is open exactly while it exists.
struct battle_ctr : entity {
  static constexpr const char* kind_name = "battle_ctr";
};

}  // namespace kingdom
