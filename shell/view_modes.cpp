/*
 * Gives the view and its port the same size in either mode, so one scene unit stays one port
 * pixel.
 */
#include "shell/view_modes.hpp"

#include <cmath>

#include "shell/control.hpp"

namespace kingdom {

void switch_to_display_view(runtime& rt) {
  const control* c = rt.find<control>();
  // While no control exists, the display's size is rounded here instead.
  const double w = c ? c->display_w : static_cast<double>(std::lround(rt.display_w()));
  const double h = c ? c->display_h : static_cast<double>(std::lround(rt.display_h()));
  view_state& v = rt.view();
  v.w = v.port_w = w;
  v.h = v.port_h = h;
}

void switch_to_battle_view(runtime& rt) {
  view_state& v = rt.view();
  v.w = v.port_w = 640;
  v.h = v.port_h = 480;
}

}  // namespace kingdom
