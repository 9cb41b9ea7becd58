#pragma once

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// The castle catalogue: what stands where in the castle view, and what each dwelling recruits and costs.
struct castle_stats : entity {
  static constexpr const char* kind_name = "castle_stats";
};

}  // namespace kingdom
