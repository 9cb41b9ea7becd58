/*
 * A held press on a building opens its information panel with a back button, and adds a buy button
 * only while the castle has not built it. Without the screen controller or the castle nothing
 * opens.
 */
#include "castle/buy_build.hpp"

#include "castle/buy_build_info.hpp"
#include "castle/buy_button.hpp"
#include "castle/castle_bot_b.hpp"
#include "castle/castle_ctr_b.hpp"
#include "world/castle.hpp"

namespace kingdom {

void buy_build::on_create() {
  depth = build_depth::buy_build;
  image.speed = 0;
  pointer_handlers = handles::hold;
}

void buy_build::on_hold() {
  // The open panel covers the whole view, so this acts once, on the first frame of a press.
  if (!rt().front_most(*this)) return;
  runtime& r = rt();
  const castle_ctr_b* screen = r.find<castle_ctr_b>();
  const castle* home = r.find<castle>();
  if (!screen || !home) return;
  buy_build_info& panel = r.create<buy_build_info>(screen->x, screen->y);
  panel.nb = nb;
  panel.building_sprite = image.index;
  castle_bot_b& back =
      r.create<castle_bot_b>(screen->m + castle_bot_b::place_x, screen->n + castle_bot_b::place_y);
  back.depth = build_depth::panel_back_button;
  if (home->building[nb] == 0) {
    const view_state& v = r.view();
    // Centred, 45 above the view's bottom edge: a 1280 x 720 view at (0, 0) puts it at (640, 675).
    buy_button& buy = r.create<buy_button>(v.x + v.w / 2, v.y + v.h - 45);
    buy.nb = nb;
    buy.local_castle_race = home->castle_race;
  }
}

}  // namespace kingdom
