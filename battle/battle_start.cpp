#include "battle/battle_start.hpp"

#include "battle/battle_ctr.hpp"
#include "save/load_save.hpp"
#include "world/hero.hpp"
#include "world/neutral.hpp"

namespace kingdom {

void start_battle(runtime& rt, hero& h, neutral& party, int prize) {
  // The game as it stands, before the battle exists: the castle's work since the last save survives a
  // battle that is never finished.
  load_save* agent = rt.find<load_save>();
  const std::string unsaved = agent ? agent->save_before_battle() : "";
  const view_state& v = rt.view();
  battle_ctr& ctr = rt.create<battle_ctr>(v.x, v.y);
  ctr.opponentID = party.ref();
  ctr.myheroID = h.ref();
  ctr.prize = prize;
  ctr.max_mana = h.max_mana;
  ctr.current_mana = h.current_mana;
  if (!unsaved.empty()) tell_save_failure(rt, unsaved);
}

}  // namespace kingdom
