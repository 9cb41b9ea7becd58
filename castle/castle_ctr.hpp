#pragma once

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// The castle view's controller; the castle view is open exactly while it exists.
struct castle_ctr : entity {
  static constexpr const char* kind_name = "castle_ctr";
};

}  // namespace kingdom
