#include "battle/defense.hpp"

#include "battle/army_in_battle.hpp"
#include "battle/attack.hpp"
#include "battle/battle_anim.hpp"
#include "battle/battle_ctr.hpp"
#include "battle/battle_end.hpp"
#include "battle/battle_magic.hpp"
#include "battle/open_book.hpp"

namespace kingdom {

void defense::on_create() {
  depth = battle_depth::button;
  pointer_handlers = handles::release;
  image.index = rt().image("spr_defense");
  image.speed = 0;
}

void defense::on_release() {
  battle_ctr* ctr = rt().find<battle_ctr>();
  if (!ctr || click_once != 1 || !ctr->players_turn() || spell_book_open(rt())) return;
  battle_magic* magic = ctr->magic();
  // A hidden button takes no release, so it is shown here; a defence needs no target. A banner made by a
  // killing spell stands while its death plays: the battle is decided, and no turn may start.
  if ((!magic || magic->spell_active <= 0) && !rt().exists<battle_end>()) {
    if (magic) magic->spell_active = -1;
    ctr->mouse_on = 0;
    if (army_in_battle* acting = ctr->acting()) acting->load_stats();
    const view_state& v = rt().view();
    rt().create<battle_anim>(v.x + left_hit_x, v.y + hit_y).show(battle_anim::action::defence);
    click_once = 0;
    if (attack* a = rt().find<attack>()) a->click_once = 0;
  }
  if (magic) magic->magic_was_used = 0;
}

}  // namespace kingdom
