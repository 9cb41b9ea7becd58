#pragma once

#include <string>

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// The rules that must hold after every frame and cost next to nothing to check, so that the released
// game checks them too and reports a broken one: one of each singleton, the frame rate of the screen up,
// gold and mana in range, every army slot empty or a stack, and nothing of a battle without its battle.
// Returns "" when all hold, else what broke.
std::string find_rule_fault(const runtime& rt);

}  // namespace kingdom
