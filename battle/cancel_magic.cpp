/*
 * Stands while a chosen spell is being aimed, and gives up the aim on a release or on back. Its
 * icon and name are read once, at creation, from the magic button's spellID; giving up restores
 * the stacks, the controller and the magic button.
 */
#include "battle/cancel_magic.hpp"

#include "battle/army_in_battle.hpp"
#include "battle/battle_ctr.hpp"
#include "battle/battle_magic.hpp"
#include "data/battle_stats.hpp"
#include "shell/reading_size.hpp"

namespace kingdom {

void cancel_magic::on_create() {
  depth = battle_depth::book_page;
  pointer_handlers = handles::release;
  image.index = rt().image("spr_cancel_magic");
  image.speed = 0;
  // The book sets the chosen spell before it makes this.
  if (const battle_magic* m = rt().find<battle_magic>(); m && m->spellID >= 1 && m->spellID <= spell_count) {
    const spell_record& row = spell_row(m->spellID);
    chosen_icon_ = rt().image(row.spell_icon);
    chosen_name_ = row.spell_name;
  }
}

void cancel_magic::on_draw() {
  draw_self();
  // Without a valid spell at creation there is only the ribbon to show.
  if (chosen_icon_ == no_image) return;
  draw_list& d = rt().draw();
  const image_info& ribbon = rt().info(image.index);
  // Half size, left of the ribbon, clear of the players' column and of the stack's card above.
  constexpr double icon_scale = 0.5;
  // Half the icon's drawn width plus 6 from the ribbon's left edge: a picture 100 wide is drawn 50
  // wide, so 31.
  const double icon_x = x - ribbon.origin_x - rt().info(chosen_icon_).width * icon_scale / 2 - 6;
  d.image(chosen_icon_, 0, icon_x, y, icon_scale, icon_scale);
  text_style name;
  name.h = halign::centre;
  name.v = valign::top;
  name.scale = reading_scale(font::font1, rt());
  name.tint = colours::white;
  name.outline = 3 * reading_unit(rt());
  name.outline_tint = colours::ink;
  d.text(font::font1, x, y - ribbon.origin_y + ribbon.height + 4, chosen_name_, name);
}

void cancel_magic::on_release() {
  act();
}

void cancel_magic::act() {
  // Picking the spell dimmed the player's stacks and the tombs to 0.5.
  rt().for_each<army_in_battle>([](army_in_battle& s) { s.image.alpha = 1; });
  if (battle_ctr* ctr = rt().find<battle_ctr>()) ctr->magic_on = 0;
  if (battle_magic* m = rt().find<battle_magic>()) {
    m->spell_active = 0;
    // Left nonzero, the next icon picked would bring up a message instead of aiming.
    m->magic_was_used = 0;
  }
  rt().destroy(*this);
}

}  // namespace kingdom
