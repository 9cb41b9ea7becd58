#pragma once

#include <string>

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// The rules that must hold after every frame, whatever the player did. Returns "" when all hold, else what
// broke.
std::string check_invariants(const runtime& rt);

}  // namespace kingdom
