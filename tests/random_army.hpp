#pragma once

#include <cstddef>
#include <utility>

#include "battle_session.hpp"
#include "data/catalogue.hpp"
#include "platform/runtime/random.hpp"
#include "world/army_slots.hpp"

namespace kingdom::testing {

// A stack of any unit: half the time `often` units strong, else 1 to 100.
inline std::pair<int, int> draw_random_stack(random_generator& pick, int often) {
  const int unit = static_cast<int>(pick.between(1, unit_count));
  return {unit, pick.up_to(1) == 0 ? often : static_cast<int>(pick.between(1, 100))};
}

// Each slot filled at even odds, and never an empty army. Half the stacks of a side number `often` units:
// the player's full stacks and the enemy's small ones kill and die often, which is where the turns and the
// effects meet in the most ways.
inline army draw_random_army(random_generator& pick, int often) {
  army a{};
  for (int slot = 1; slot <= slot_count; ++slot)
    if (pick.up_to(1) == 0) a[static_cast<std::size_t>(slot)] = draw_random_stack(pick, often);
  bool any = false;
  for (const auto& stack : a) any = any || stack.second > 0;
  if (!any) a[static_cast<std::size_t>(pick.between(1, slot_count))] = draw_random_stack(pick, often);
  return a;
}

}  // namespace kingdom::testing
