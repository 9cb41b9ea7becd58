/*
 * A press on a dwelling opens one recruitment panel at most, and passes it the dwelling's number
 * and view origin; the main building and covered buildings ignore presses.
 */
#include "castle/building.hpp"

#include "castle/army_screen.hpp"
#include "castle/castle_ctr.hpp"
#include "data/castle_stats.hpp"

namespace kingdom {

void building::on_create() {
  depth = castle_depth::building;
  image.speed = 0;
  pointer_handlers = handles::press;
}

void building::on_press() {
  if (!rt().front_most(*this)) return;
  if (rt().exists<army_screen>() || nb == main_building) return;
  const view_state& v = rt().view();
  army_screen& panel = rt().create<army_screen>(v.x, v.y);
  panel.nb = dwelling_id{nb};
  panel.m = m;
  panel.n = n;
}

}  // namespace kingdom
