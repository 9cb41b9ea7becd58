/*
 * Shows the blood of one blow, with a picture drawn at random from three, and then moves the
 * exchange on. The side it lies on tells a first blow from the answer to it.
 */
#include "battle/battle_damage_blood.hpp"

#include "battle/army_in_battle.hpp"
#include "battle/battle_ctr.hpp"
#include "battle/battle_damage.hpp"
#include "battle/battle_death.hpp"

namespace kingdom {

void battle_damage_blood::on_create() {
  depth = battle_depth::effect;
  static constexpr const char* bloods[3] = {"spr_blood1", "spr_blood2", "spr_blood3"};
  image.index = rt().image(bloods[rt().random().between(1, 3) - 1]);
  image.speed = 0.6;
}

void battle_damage_blood::on_animation_end() {
  battle_ctr* ctr = rt().find<battle_ctr>();
  if (ctr) {
    army_in_battle* acting = ctr->acting();
    army_in_battle* chosen = ctr->target();
    const bool here_enemy_side = on_enemy_side(rt(), x);
    const view_state& v = rt().view();
    // A player's stack that strikes an enemy draws blood at 420 first, the target's side, so the
    // answer lands at 220. The blood there is not on the target's side, which prevents a third
    // blow. A dead target gives no answer, and an acting stack that died falls only after the
    // second blood.
    if (acting && chosen && acting->army_sp_skill == 0 && chosen->death == 0 &&
        here_enemy_side == (chosen->im_enemy == 1)) {
      // That was the first blow of a melee exchange: now the target strikes back.
      acting->show_still(true);
      chosen->show_still(true);
      rt().create<battle_damage>(v.x + (here_enemy_side ? left_hit_x : right_hit_x), v.y + hit_y);
    } else if ((chosen && chosen->death == 1) || (acting && acting->death == 1)) {
      rt().create<battle_death>(x, y);
    } else {
      ctr->end_turn();
      if (acting) acting->show_still(true);
      if (chosen) chosen->show_still(true);
    }
  }
  rt().destroy(*this);
}

}  // namespace kingdom
