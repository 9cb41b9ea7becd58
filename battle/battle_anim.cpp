/*
 * Plays the picture of a chosen action and carries that action out when the picture ends. Creation
 * must be followed by show, because on_animation_end reads the choice back from image.index.
 */
#include "battle/battle_anim.hpp"

#include "battle/army_fight.hpp"
#include "battle/army_in_battle.hpp"
#include "battle/battle_ctr.hpp"
#include "battle/battle_damage.hpp"

namespace kingdom {

void battle_anim::on_create() {
  depth = battle_depth::effect;
  attack_anim_ = rt().image("spr_attack_anim");
  shoot_anim_ = rt().image("spr_shoot_anim");
  defence_anim_ = rt().image("spr_defence_anim");
}

void battle_anim::show(action a) {
  image.index = a == action::attack ? attack_anim_ : a == action::shoot ? shoot_anim_ : defence_anim_;
  image.frame = 0;
}

void battle_anim::on_animation_end() {
  battle_ctr* ctr = rt().find<battle_ctr>();
  army_in_battle* acting = ctr ? ctr->acting() : nullptr;
  army_in_battle* chosen = ctr ? ctr->target() : nullptr;
  if (image.index == defence_anim_) {
    if (acting) acting->army_def *= 2;
    if (ctr) ctr->end_turn();
  } else if (acting && chosen) {
    // The fight is computed before its hit is shown. The hit then lands on the target's side: 420
    // for an enemy stack, 220 for a player's.
    army_fight(rt(), *acting, *chosen, image.index == attack_anim_ ? fight_melee : fight_ranged);
    const view_state& v = rt().view();
    rt().create<battle_damage>(v.x + (chosen->im_enemy == 1 ? right_hit_x : left_hit_x), v.y + hit_y);
  }
  rt().destroy(*this);
}

}  // namespace kingdom
