#include "battle/battle_damage.hpp"

#include "battle/army_in_battle.hpp"
#include "battle/battle_ctr.hpp"
#include "battle/battle_damage_blood.hpp"

namespace kingdom {

bool on_enemy_side(const runtime& rt, double hit_x) {
  return hit_x - rt.view().x > (left_hit_x + right_hit_x) / 2;
}

void battle_damage::on_create() {
  if (const battle_ctr* ctr = rt().find<battle_ctr>()) {
    // A blow on the enemy's side is struck by the pair's stack on the player's side, and the other way.
    const int striker_side = on_enemy_side(rt(), x) ? 0 : 1;
    army_in_battle* acting = ctr->acting();
    army_in_battle* striker = acting && acting->im_enemy == striker_side ? acting : ctr->target();
    if (striker && striker->im_enemy == striker_side) {
      if (striker->armyID < 8) striker->image.index = striker->attack_image();
      striker->image.speed = 0.5;
    }
  }
  rt().create<battle_damage_blood>(x, y);
  rt().destroy(*this);
}

}  // namespace kingdom
