#include "battle/battle_magic.hpp"

#include <cmath>

#include "battle/army_fight.hpp"
#include "battle/army_in_battle.hpp"
#include "battle/battle_ctr.hpp"
#include "battle/battle_end.hpp"
#include "battle/cancel_magic.hpp"
#include "battle/open_book.hpp"
#include "frontend/tutorial_hooks.hpp"

namespace kingdom {

void battle_magic::on_create() {
  depth = battle_depth::button;
  pointer_handlers = handles::press | handles::release | handles::release_any;
  image.index = rt().image("spr_battle_magic");
  image.speed = 0;
  spellID = 1;
  load_spell();
  spell_anims_[0] = no_image;
  for (int id = 1; id <= spell_count; ++id)
    spell_anims_[static_cast<std::size_t>(id)] = rt().image(spell_row(id).spell_anim);
}

void battle_magic::load_spell() {
  const spell_record& s = spell_row(spellID);
  army_atk = s.spell_atk;
  army_dmg_min = s.spell_dmg_min;
  army_dmg_rnd = s.spell_dmg_rnd;
  spell_mana_cost = s.spell_mana_cost;
}

void battle_magic::on_press() {
  battle_ctr* ctr = rt().find<battle_ctr>();
  if (!ctr || spell_active != 0 || !ctr->players_turn() || rt().exists<battle_end>()) return;
  press_accepted_ = true;
  ctr->magic_on = 1;
  tutorial_magic_pressed(rt(), ctr->x, ctr->y);
}

void battle_magic::on_release() {
  const battle_ctr* ctr = rt().find<battle_ctr>();
  // A press refused while an exchange ran may be let go once the next turn has begun: it opens nothing.
  if (!press_accepted_ || spell_active != 0 || !ctr || !ctr->players_turn() || rt().exists<battle_end>() ||
      rt().exists<open_book>())
    return;
  rt().create<open_book>(0, 0);
}

void battle_magic::on_release_any() {
  // A press on the button that ends anywhere without opening the book (a thumb that slid off, a refused
  // release) must not leave target taps and attacks blocked with nothing on screen to say why.
  press_accepted_ = false;
  battle_ctr* ctr = rt().find<battle_ctr>();
  if (ctr && ctr->magic_on == 1 && spell_active <= 0) ctr->magic_on = 0;
}

void battle_magic::on_step() {
  if (spell_active == 2 && pointer_pressed()) cast();
}

void battle_magic::cast() {
  battle_ctr* ctr = rt().find<battle_ctr>();
  if (!ctr) return;
  army_in_battle* t = rt().get<army_in_battle>(ctr->object_to_shot);
  // Only enemy stacks stay at full opacity while aiming; a press anywhere else goes on aiming.
  if (!t || t->image.alpha != 1 || t->death != 0 || draw_magic != -1) return;
  load_spell();
  draw_magic = 0;
  temp_x = t->x;
  temp_y = t->y;
  // The hit stack is the exchange's target however the casting tap ends, so a stack the spell kills stays
  // in the right frame under its death animation.
  ctr->opparmyID = t->ref();
  army_fight(rt(), *this, *t, fight_spell);
  ctr->current_mana -= spell_mana_cost;
  rt().for_each<army_in_battle>([](army_in_battle& s) { s.image.alpha = 1; });
  magic_was_used = 1;
  ctr->magic_on = 0;
  rt().destroy_all<cancel_magic>();
}

void battle_magic::on_draw() {
  draw_list& d = rt().draw();
  const battle_ctr* ctr = rt().find<battle_ctr>();
  d.bar(x, y + 50, x + 72, y + 55, ctr ? percent_of(ctr->current_mana, ctr->max_mana) : 0, colours::black,
        colours::mana_blue, colours::mana_blue, bar_direction::left_to_right, true, false);
  draw_self();
  if (draw_magic == -1) return;

  const image_id anim = spell_anims_[static_cast<std::size_t>(spellID)];
  const int frame = static_cast<int>(std::floor(draw_magic));
  const view_state& v = rt().view();
  d.image(anim, frame, temp_x, temp_y, 0.5, 0.5);
  d.image(anim, frame, v.x + (temp_x - v.x > 320 ? right_hit_x : left_hit_x), v.y + hit_y);
  // Half a frame per drawn frame: sixteen frames shown twice each.
  draw_magic += 0.5;
  if (draw_magic >= 16) {
    draw_magic = -1;
    // Only the spell step of this cast ends here. A killing spell's death animation is shorter: by now a
    // new turn, an exchange, an open book or a new aim (its cancel button stands) may have its own state.
    // The target is never touched: the stack a spell killed leaves the frame when its death has handed
    // the turn on, while the target of a later exchange, dead or not, is that exchange's to play out.
    if (spell_active == 2 && !rt().exists<cancel_magic>()) spell_active = 0;
  }
}

}  // namespace kingdom
