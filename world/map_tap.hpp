#pragma once

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// Whether a tap on a map entity is refused by an open screen: a battle, the hero overlay, the castle view
// or the yes/no dialog, and the build screen when `build_screen_too`.
bool map_tap_refused(const runtime& rt, bool build_screen_too);

// A tap on a party, a location or the castle is a press and its release on the entity, the finger staying
// within the slop: a press that slides further drags the map and chooses nothing. It acts at the release.
// Parties and locations also refuse a press that came down while a screen of theirs was up, so the press
// that closes the hero overlay never chooses one.
class map_tap_press {
 public:
  void pressed(bool accepted) { accepted_ = accepted; }
  // At a release on `e`: whether it ends a tap that began on `e` and was accepted at its press.
  bool tapped(const entity& e) {
    const bool tap = accepted_ && e.press_began_here() && e.rt().press_is_tap();
    accepted_ = false;
    return tap;
  }

 private:
  bool accepted_ = false;
};

// An accepted tap: the hero walks to (tx, ty) with `target` as its destination, which stops being an
// obstacle so that the hero can walk into it, as does every party standing on (tx, ty).
void send_hero(runtime& rt, entity& target, double tx, double ty);

}  // namespace kingdom
