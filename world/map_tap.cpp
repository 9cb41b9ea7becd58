#include "world/map_tap.hpp"

#include "battle/battle_ctr.hpp"
#include "castle/castle_ctr.hpp"
#include "castle/castle_ctr_b.hpp"
#include "shell/message_yes_no.hpp"
#include "world/hero.hpp"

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
}

}  // namespace kingdom
