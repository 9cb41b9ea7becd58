#pragma once

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// Whether a tap on a map entity is refused by an open screen: a battle, the hero overlay, the castle view
// or the yes/no dialog, and the build screen when `build_screen_too`.
bool map_tap_refused(const runtime& rt, bool build_screen_too);

// An accepted tap: the hero walks to (tx, ty) with `target` as its destination, which stops being an
// obstacle so that the hero can walk into it, as does every party standing on (tx, ty).
void send_hero(runtime& rt, entity& target, double tx, double ty);

}  // namespace kingdom
