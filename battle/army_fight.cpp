/*
 * Resolves one exchange of a battle in a single call. The striker's values and a random extra give
 * the damage, which is taken from the struck stack's pool of health. The result goes to the battle
 * stack and to its owner's army slot, so losses outlast the battle. A defender that survives a
 * melee blow answers through the same steps, and the end test comes last, when both stack counts
 * are up to date.
 */
#include "battle/army_fight.hpp"

#include <algorithm>
#include <cmath>

#include "battle/army_in_battle.hpp"
#include "battle/battle_ctr.hpp"
#include "battle/battle_death.hpp"
#include "battle/battle_end.hpp"
#include "battle/battle_magic.hpp"
#include "world/hero.hpp"
#include "world/neutral.hpp"

namespace kingdom {

// With attack 10, defence 6, minimum 2 and extra 1, the base is 300 and the modifier 4 * 0.05 =
// 0.2, so the damage is 360. The modifier stops growing at a difference of 80.
double blow_damage(const striker_values& striker, double extra, double army_def) {
  const double roll = striker.army_dmg_min + extra;
  const double base = roll * 100;
  const double difference = striker.army_atk - army_def;
  // A defence at least as strong as the attack still gives x1.3, more than a small edge in attack does:
  // the game's rule, kept as it is.
  const double modifier = difference > 0 ? std::min(difference * 0.05, 4.0) : 0.3;
  return base * (1 + modifier);
}

// Two units of 10 health, the top one at 4, make a pool of 14; a damage of 29 leaves -15, so the
// amount is -1 and the health -5.
stack_health after_hit(double amout_of_army, double army_hth, double army_hth_left, double damage) {
  const double pool = (amout_of_army - 1) * army_hth + army_hth_left - damage;
  return {std::trunc(pool / army_hth), std::fmod(pool, army_hth)};
}

namespace {

striker_values values_of(const entity& attacker) {
  if (runtime::is<battle_magic>(&attacker)) {
    const auto& magic = static_cast<const battle_magic&>(attacker);
    return {magic.army_atk, magic.army_dmg_min, magic.army_dmg_rnd};
  }
  // Whatever is not the magic button is cast to a stack unchecked, so callers may pass only these
  // two kinds.
  const auto& stack = static_cast<const army_in_battle&>(attacker);
  return {stack.army_atk, stack.army_dmg_min, stack.army_dmg_rnd};
}

// The blow of `striker` on `hit`, written back into the hit stack's owner. True when the stack died.
bool blow(runtime& rt, battle_ctr& ctr, const striker_values& striker, army_in_battle& hit) {
  const double extra = static_cast<double>(rt.random().up_to(static_cast<long long>(striker.army_dmg_rnd)));
  const stack_health left = after_hit(hit.amout_of_army, hit.army_hth, hit.army_hth_left,
                                      blow_damage(striker, extra, hit.army_def));
  hit.amout_of_army = left.amout_of_army;
  hit.army_hth_left = left.army_hth_left;

  // Both stay null when the owner is gone: the stack still takes its loss, and only the write-back
  // is skipped.
  slot_table* ids = nullptr;
  slot_table* amounts = nullptr;
  if (hit.im_enemy == 0) {
    if (hero* h = rt.get<hero>(ctr.myheroID)) ids = &h->slot_army_id, amounts = &h->slot_army_amount;
  } else {
    if (neutral* n = rt.get<neutral>(ctr.opponentID)) ids = &n->slot_army_id, amounts = &n->slot_army_amount;
  }
  const auto slot = static_cast<std::size_t>(hit.army_slot);
  const bool died = hit.amout_of_army <= 0;
  if (amounts) (*amounts)[slot] = died ? 0 : static_cast<int>(hit.amout_of_army);
  if (!died) return false;

  if (hit.im_enemy == 0) {
    ctr.my_army_amount -= 1;
  } else {
    ctr.opponent_army_amount -= 1;
  }
  if (ids) (*ids)[slot] = 0;
  hit.death = 1;
  // Blanking the dead stack's entry keeps it from getting another turn or being drawn as an
  // enemy's target.
  for (int k = 1; k <= battle_ctr::turn_entries; ++k) {
    entity_ref& entry = ctr.active_army_table[static_cast<std::size_t>(k)];
    if (entry == hit.ref()) entry = {};
  }
  return true;
}

}  // namespace

void battle_end_test(runtime& rt, battle_ctr& ctr) {
  if (ctr.my_army_amount <= 0) {
    decide_battle(rt, ctr, battle_end::defeat);
  } else if (ctr.opponent_army_amount <= 0) {
    decide_battle(rt, ctr, battle_end::victory);
  }
}

void army_fight(runtime& rt, entity& attacker, army_in_battle& defender, int mode) {
  battle_ctr* ctr = rt.find<battle_ctr>();
  if (!ctr || defender.death != 0) return;
  if (blow(rt, *ctr, values_of(attacker), defender)) {
    if (mode == fight_spell) {
      const view_state& v = rt.view();
      rt.create<battle_death>(v.x + right_hit_x, v.y + hit_y);
    }
  } else if (mode == fight_melee && runtime::is<army_in_battle>(&attacker)) {
    blow(rt, *ctr, values_of(defender), static_cast<army_in_battle&>(attacker));
  }
  // This follows the answer as well, since that blow can kill the attacker and empty its side.
  battle_end_test(rt, *ctr);
}

}  // namespace kingdom
