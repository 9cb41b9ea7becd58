#include "battle/battle_auto.hpp"

#include <algorithm>

#include "battle/army_in_battle.hpp"
#include "battle/battle_ctr.hpp"
#include "battle/battle_end.hpp"

namespace kingdom {

double units_killed_at_mean_roll(const striker_values& striker, const blow_target& target) {
  const double damage = blow_damage(striker, striker.army_dmg_rnd / 2, target.army_def);
  const stack_health left = after_hit(target.amout_of_army, target.army_hth, target.army_hth_left, damage);
  return target.amout_of_army - std::max(left.amout_of_army, 0.0);
}

army_in_battle* auto_battle_target(runtime& rt, const army_in_battle& acting) {
  const striker_values striker{acting.army_atk, acting.army_dmg_min, acting.army_dmg_rnd};
  army_in_battle* best = nullptr;
  double best_kills = 0;
  for (army_in_battle& s : rt.all<army_in_battle>()) {
    if (s.im_enemy == acting.im_enemy || s.death != 0 || s.is_tomb()) continue;
    const double kills =
        units_killed_at_mean_roll(striker, {s.amout_of_army, s.army_hth, s.army_hth_left, s.army_def});
    if (!best || kills > best_kills || (kills == best_kills && s.army_slot < best->army_slot)) {
      best = &s;
      best_kills = kills;
    }
  }
  return best;
}

void battle_auto::on_create() {
  depth = -120;
  pointer_handlers = handles::release;
  image.index = rt().image("spr_battle_auto");
  image.speed = 0;
  on = rt().auto_battle();
  image.frame = on ? 1 : 0;
}

void battle_auto::on_step() {
  // Once the banner stands, a tap anywhere closes the battle: the button steps aside for it, as the speed
  // button does, and the banner waits for the player.
  const battle_end* banner = rt().find<battle_end>();
  visible = !banner || !banner->visible;
  if (!on) return;
  battle_ctr* ctr = rt().find<battle_ctr>();
  if (!ctr || !ctr->players_turn()) return;
  const army_in_battle* acting = ctr->acting();
  if (!acting) return;
  // The stack's own tap makes every check: it chooses the target on the turn's first free frame and
  // attacks on the next, and does nothing while an exchange, a spell or the book is under way.
  if (army_in_battle* target = auto_battle_target(rt(), *acting)) target->take_tap();
}

void battle_auto::on_release() {
  // The open spell book reaches over the button's lower edge: a tap on the book is the book's.
  if (!press_began_here() || !rt().front_most(*this)) return;
  on = !on;
  image.frame = on ? 1 : 0;
  rt().set_auto_battle(on);
}

}  // namespace kingdom
