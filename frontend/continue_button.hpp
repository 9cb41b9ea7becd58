#pragma once

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// The menu's continue button; once tapped it turns invisible and is carried into the world scene as the
// marker that asks for the saved game.
struct continue_button : entity {
  static constexpr const char* kind_name = "continue";
};

}  // namespace kingdom
