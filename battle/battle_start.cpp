#include "battle/battle_start.hpp"

namespace kingdom {

void start_battle(runtime&, hero&, neutral&, int) {}

}  // namespace kingdom
