/*
 * Walks a fixed chain of lookups and acts on the first hit, so one call takes a single branch and
 * the order of the tests decides what counts as topmost.
 */
#include "shell/back_key.hpp"

#include "battle/cancel.hpp"
#include "battle/cancel_magic.hpp"
#include "castle/army_screen.hpp"
#include "castle/castle_bot.hpp"
#include "castle/castle_bot_b.hpp"
#include "world/hero.hpp"

namespace kingdom {

bool close_topmost_screen(runtime& rt) {
  if (cancel_magic* aiming = rt.find<cancel_magic>()) {
    aiming->act();
  } else if (cancel* book = rt.find<cancel>()) {
    book->act();
  } else if (army_screen* panel = rt.find<army_screen>()) {
    rt.destroy(*panel);
  } else if (rt.exists<castle_bot_b>()) {
    // The front-most back button: the information panel's while one is open, else an ordinary one.
    castle_bot_b* front = nullptr;
    // The smallest depth is front-most, and on a tie the first one visited stays. The exists test
    // above guarantees that front is set before it is used.
    for (castle_bot_b& b : rt.all<castle_bot_b>())
      if (!front || b.depth < front->depth) front = &b;
    front->act();
  } else if (castle_bot* strip = rt.find<castle_bot>()) {
    strip->leave(true);
  } else if (hero* h = rt.find<hero>(); h && h->draw_info == 1) {
    h->draw_info = 0;
  } else {
    return false;
  }
  return true;
}

}  // namespace kingdom
