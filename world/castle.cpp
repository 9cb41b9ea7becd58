#include "world/castle.hpp"

#include "world/map_tap.hpp"

namespace kingdom {

void castle::on_create() {
  hero_in_castle = {};
  image.index = rt().image("spr_castle");
  image.frame = 0;
  image.speed = 0;
  castle_race = 1;
  for (int i = 1; i <= slot_count; ++i) {
    const auto k = static_cast<std::size_t>(i);
    castle_slot_army_id[k] = 0;
    castle_slot_army_amount[k] = 0;
  }
  for (dwelling_id d : all_dwellings()) {
    army_id[d] = human_dwelling(d).armyID_in_build;
    building[d] = 0;
    army_amount[d] = 10000;  // read by nothing but the save file, which keeps it
  }
  castle_slot_army_id[3] = 1;
  castle_slot_army_amount[3] = 100;
  castle_slot_army_id[5] = 2;
  castle_slot_army_amount[5] = 80;
  castle_slot_army_id[7] = 3;
  castle_slot_army_amount[7] = 90;
  solid = true;
  depth = 20;
  pointer_handlers = handles::press | handles::release;
}

void castle::on_press() {
  // Only a press on the castle can become its tap; the screens are asked at the release alone, so the
  // press that closes the hero overlay may choose the castle.
  tap_.pressed(true);
}

void castle::on_release() {
  // The build screen does not refuse this tap: the release that leaves it may choose the castle.
  if (!tap_.tapped(*this) || !rt().front_most(*this) || map_tap_refused(rt(), false)) return;
  send_hero(rt(), *this, x, y);
}

void castle::on_draw() {
  rt().draw().image(image.index, castle_race - 1, x, y, image.xscale, image.yscale, image.angle, image.blend,
                    image.alpha);
}

}  // namespace kingdom
