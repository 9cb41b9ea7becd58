#pragma once

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// A party or a location may be chosen once the player's level reaches the one it requires.
bool passes_level_gate(int level, int level_required);

// Tells the player which level is needed: the one toast on screen, replacing every earlier one.
void show_level_required(runtime& rt, int level_required);

}  // namespace kingdom
