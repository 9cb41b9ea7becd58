#include "world/map_tap.hpp"

#include "battle/battle_ctr.hpp"
#include "castle/castle_ctr.hpp"
#include "castle/castle_ctr_b.hpp"
#include "shell/message_yes_no.hpp"
#include "world/hero.hpp"
#include "world/neutral.hpp"

namespace kingdom {

bool map_tap_refused(const runtime& rt, bool build_screen_too) {
  const hero* h = rt.find<hero>();
  return rt.exists<battle_ctr>() || (h && h->draw_info == 1) || rt.exists<castle_ctr>() ||
         (build_screen_too && rt.exists<castle_ctr_b>()) || rt.exists<message_yes_no>();
}

void send_hero(runtime& rt, entity& target, double tx, double ty) {
  hero* h = rt.find<hero>();
  if (!h) return;
  h->target_x = tx;
  h->target_y = ty;
  h->target_id = target.ref();
  target.solid = false;
  // A party standing on the target's own place (a lost hunt leaves its rebels on party 2) would keep the
  // hero from ever touching it: the walk would end just outside that party's box. It stops being an
  // obstacle too, as if it had been chosen; the hero passes over it, and touching it starts nothing.
  rt.for_each<neutral>([&](neutral& other) {
    if (other.solid && other.bounds().contains(tx, ty)) other.solid = false;
  });
}

}  // namespace kingdom
