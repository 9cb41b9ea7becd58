#include "battle/spell.hpp"

#include <cstdio>

#include "battle/army_in_battle.hpp"
#include "battle/battle_ctr.hpp"
#include "battle/battle_magic.hpp"
#include "battle/cancel_magic.hpp"
#include "battle/open_book.hpp"
#include "data/battle_stats.hpp"
#include "frontend/tutorial_hooks.hpp"
#include "shell/message.hpp"
#include "shell/reading_size.hpp"

namespace kingdom {

void spell::on_create() {
  depth = battle_depth::book_page;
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
  const spell_record& row = spell_row(spellID);
  const bool affordable = !ctr || ctr->current_mana >= row.spell_mana_cost;
  const colour tint = affordable ? colours::white : unaffordable_tint;
  const double alpha = affordable ? 1 : unaffordable_alpha;
  draw_list& d = rt().draw();
  d.image(image.index, 0, x, y, image.xscale, image.yscale, image.angle, tint, alpha);
  // The price on a drop at the icon's upper right, and under the icon what the spell is and does: its
  // name and the least and the greatest damage of its blow, all from the spell's row.
  d.image(cost_badge_, spellID - 1, x + 52, y - 34, badge_scale, badge_scale, 0, tint, alpha);
  text_style cost;
  cost.h = halign::centre;
  cost.v = valign::middle;
  cost.scale = reading_scale(font::font0, rt());
  cost.tint = colours::white;
  cost.outline = 2;
  cost.alpha = alpha;
  // On the drop's round belly, 3 px below the art's origin.
  d.text(font::font0, x + 52, y - 34 + 3 * badge_scale, row.spell_mana_cost, cost);
  text_style name;
  name.h = halign::centre;
  name.scale = reading_scale(font::font1, rt());
  name.tint = colours::ink;
  name.alpha = alpha;
  d.text(font::font1, x, y + 52, row.spell_name, name);
  char damage[32];
  std::snprintf(damage, sizeof damage, "dmg: %d-%d", row.spell_dmg_min,
                row.spell_dmg_min + row.spell_dmg_rnd);
  text_style blow = name;
  blow.scale = reading_scale(font::font0, rt());
  blow.tint = colours::dark_blue;
  // Its line grows with the letters.
  d.text(font::font0, x, y + 52 + damage_line * reading_growth(rt()), damage, blow);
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
