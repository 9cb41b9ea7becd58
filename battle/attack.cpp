#include "battle/attack.hpp"

#include "battle/army_in_battle.hpp"
#include "battle/battle_anim.hpp"
#include "battle/battle_ctr.hpp"
#include "battle/battle_magic.hpp"
#include "battle/defense.hpp"
#include "battle/open_book.hpp"
#include "frontend/tutorial_hooks.hpp"

namespace kingdom {

void attack::on_create() {
  depth = battle_depth::button;
  pointer_handlers = handles::release;
  image.index = rt().image("spr_attack");
  image.speed = 0;
}

bool start_players_attack(runtime& rt) {
  battle_ctr* ctr = rt.find<battle_ctr>();
  attack* button = rt.find<attack>();
  if (!ctr || !button || button->click_once != 1 || !ctr->players_turn() || spell_book_open(rt)) return false;
  battle_magic* magic = ctr->magic();
  army_in_battle* acting = ctr->acting();
  const army_in_battle* chosen = ctr->target();
  const bool magic_idle = !magic || magic->spell_active <= 0;
  if (!acting || !chosen || chosen->death != 0 || !magic_idle) return false;
  if (magic) magic->spell_active = -1;
  ctr->mouse_on = 0;
  acting->load_stats();
  const view_state& v = rt.view();
  rt.create<battle_anim>(v.x + 320, v.y + 240)
      .show(acting->army_sp_skill == 0 ? battle_anim::action::attack : battle_anim::action::shoot);
  button->click_once = 0;
  if (defense* d = rt.find<defense>()) d->click_once = 0;
  // An attack frees the spell book for the next stack, however it was asked for.
  if (magic) magic->magic_was_used = 0;
  return true;
}

void attack::on_release() {
  battle_ctr* ctr = rt().find<battle_ctr>();
  if (!ctr || spell_book_open(rt())) return;
  // A hidden button takes no release, so it is shown here.
  if (click_once == 1 && ctr->players_turn()) {
    start_players_attack(rt());
    // Even a release that starts nothing frees the spell book for another cast.
    if (battle_magic* magic = ctr->magic()) magic->magic_was_used = 0;
  }
  tutorial_attack_released(rt(), ctr->x, ctr->y);
}

}  // namespace kingdom
