/*
 * Gives a map party its blank starting state and turns a tap on it into either the hero's walk
 * there or a notice of the level required.
 */
#include "world/neutral.hpp"

#include "data/game_data.hpp"
#include "world/create.hpp"
#include "world/level_gate.hpp"
#include "world/map_tap.hpp"

namespace kingdom {

void neutral::on_create() {
  image.speed = 0;
  player = 0;
  level_required = 0;
  // Without a game_data entity the number stays 0.
  if (game_data* g = rt().find<game_data>()) neutralID = ++g->neutral_nmb;
  prize = party_prize(level_required);
  rebels = 0;
  slot_army_id.fill(0);
  slot_army_amount.fill(0);
  image.xscale = -0.9;
  image.yscale = 0.9;
  solid = true;
  depth = 0;
  pointer_handlers = handles::press | handles::release;
}

void neutral::on_press() {
  tap_.pressed(rt().front_most(*this) && !map_tap_refused(rt(), true));
}

void neutral::on_release() {
  // The tap test comes first because it also clears the remembered press, even when a later test
  // refuses.
  if (!tap_.tapped(*this) || !rt().front_most(*this) || map_tap_refused(rt(), true)) return;
  const game_data* g = rt().find<game_data>();
  if (g && passes_level_gate(g->level, level_required)) {
    send_hero(rt(), *this, x, y);
  } else {
    show_level_required(rt(), level_required);
  }
}

}  // namespace kingdom
