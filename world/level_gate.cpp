/*
 * Checks a player's level against a required one, equality passing, and replaces existing messages
 * with a toast carrying that level.
 */
#include "world/level_gate.hpp"

#include "shell/message.hpp"

namespace kingdom {

bool passes_level_gate(int level, int level_required) {
  return level >= level_required;
}

void show_level_required(runtime& rt, int level_required) {
  rt.destroy_all<message>();
  show_toast(rt, "spr_level_required").lvl = level_required;
}

}  // namespace kingdom
