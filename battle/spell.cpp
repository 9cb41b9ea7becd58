#include "battle/spell.hpp"

#include "battle/army_in_battle.hpp"
#include "battle/battle_ctr.hpp"
#include "battle/battle_magic.hpp"
#include "battle/cancel_magic.hpp"
#include "battle/open_book.hpp"
#include "data/battle_stats.hpp"
#include "frontend/tutorial_hooks.hpp"
#include "shell/message.hpp"

namespace kingdom {

void spell::on_create() {
  depth = -150;
  pointer_handlers = handles::release;
  image.speed = 0;
  cost_badge_ = rt().image("spr_mana_cost");
  set_spell(1);
}

void spell::set_spell(int id) {
  spellID = id;
  image.index = rt().image(spell_row(id).spell_icon);
}

void spell::on_draw() {
  // A spell the mana does not cover is dimmed; picking it still tells why with the no-mana toast.
  const battle_ctr* ctr = rt().find<battle_ctr>();
  const bool affordable = !ctr || ctr->current_mana >= spell_row(spellID).spell_mana_cost;
  const colour tint = affordable ? colours::white : unaffordable_tint;
  const double alpha = affordable ? 1 : unaffordable_alpha;
  draw_list& d = rt().draw();
  d.image(image.index, 0, x, y, image.xscale, image.yscale, image.angle, tint, alpha);
  d.image(cost_badge_, spellID - 1, x + 50, y + 50, 1, 1, 0, tint, alpha);
}

void spell::on_release() {
  battle_ctr* ctr = rt().find<battle_ctr>();
  battle_magic* magic = rt().find<battle_magic>();
  if (!ctr || !magic) return;
  const double origin_x = ctr->x, origin_y = ctr->y;
  magic->spellID = spellID;
  if (magic->magic_was_used == 0) {
    if (ctr->current_mana >= spell_row(spellID).spell_mana_cost) {
      magic->spell_active = 2;
      const view_state& v = rt().view();
      rt().create<cancel_magic>(v.x + v.w / 2, v.y + v.h * 5 / 6);
      // Only the enemy's living stacks stay bright: those are what a press may hit.
      rt().for_each<army_in_battle>([](army_in_battle& s) {
        if (s.im_enemy == 0 || s.is_tomb()) s.image.alpha = 0.5;
      });
      close_spell_book(rt());
    } else {
      show_toast(rt(), "spr_no_mana");
    }
  } else {
    ctr->magic_on = 0;
    magic->spell_active = 0;
    rt().create<message>(0, 0);  // its own image says the magic was used
    close_spell_book(rt());
  }
  tutorial_spell_released(rt(), origin_x, origin_y);
}

}  // namespace kingdom
