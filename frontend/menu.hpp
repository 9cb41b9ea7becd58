#pragma once

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// The main menu's controller.
struct menu : entity {
  static constexpr const char* kind_name = "menu";
};

}  // namespace kingdom
