#pragma once

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// The advert initialiser, created last when the world starts.
struct add : entity {
  static constexpr const char* kind_name = "add";
};

}  // namespace kingdom
