#pragma once

#include "platform/runtime/runtime.hpp"

namespace kingdom {

struct hero;
struct neutral;

// Opens a battle against `party`: the caller has switched to the battle view and stopped the hero. The
// controller is made at the view's top-left corner; `prize` is the gold a victory pays.
void start_battle(runtime& rt, hero& h, neutral& party, int prize);

}  // namespace kingdom
