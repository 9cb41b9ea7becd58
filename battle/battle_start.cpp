/*
 * Fills a new battle controller with references to both parties, the prize and a copy of the
 * hero's mana, which casts spend and closing the battle writes back.
 */
#include "battle/battle_start.hpp"

#include "battle/battle_ctr.hpp"
#include "world/hero.hpp"
#include "world/neutral.hpp"

namespace kingdom {

void start_battle(runtime& rt, hero& h, neutral& party, int prize) {
  const view_state& v = rt.view();
  battle_ctr& ctr = rt.create<battle_ctr>(v.x, v.y);
  ctr.opponentID = party.ref();
  ctr.myheroID = h.ref();
  ctr.prize = prize;
  ctr.max_mana = h.max_mana;
  ctr.current_mana = h.current_mana;
}

}  // namespace kingdom
