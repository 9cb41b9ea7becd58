#pragma once

#include <array>

namespace kingdom {

inline constexpr int slot_count = 7;

// Seven army slots, indexed 1 to 7 as the game numbers them (index 0 is unused). A slot with amount 0 is
// empty wherever slots are listed, drawn or placed in battle.
using slot_table = std::array<int, slot_count + 1>;

}  // namespace kingdom
