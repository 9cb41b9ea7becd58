#pragma once

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// The build screen's controller; the build screen is open exactly while it exists.
struct castle_ctr_b : entity {
  static constexpr const char* kind_name = "castle_ctr_b";
};

}  // namespace kingdom
