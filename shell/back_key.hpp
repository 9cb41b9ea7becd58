#pragma once

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// Back (the Back key, Escape) goes back: it closes the front-most panel or screen that says it closes on
// Back (entity::closes_on_back), exactly as its own close does. Today those are, front to back: aiming a
// spell, the spell book, the recruitment panel, the build screen's information panel, the build screen
// (to a fresh castle view), the castle view (to the map, through its exit) and the hero overlay. Returns
// false where none is up: on the map and on a battle's own field, where Back asks whether to quit.
bool close_topmost_screen(runtime& rt);

}  // namespace kingdom
