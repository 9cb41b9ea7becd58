#pragma once

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// Back (the Back key, Escape) goes back: it closes the topmost panel or screen that has a close of its
// own, exactly as its close does: aiming a spell, the spell book, the recruitment panel, the build
// screen's information panel, the build screen (to a fresh castle view), the castle view (to the map,
// through its exit) and the hero overlay. Returns false where none of them is up: on the map and on a
// battle's own field, where Back asks whether to quit.
bool close_topmost_screen(runtime& rt);

}  // namespace kingdom
