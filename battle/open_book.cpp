/*
 * Builds the spell book in the middle of the view and takes it down again. Creating the book also
 * makes its close button and its spell icons and marks the magic button as having the book open;
 * its draw adds the mana.
 */
#include "battle/open_book.hpp"

#include <cstdio>

#include "battle/battle_ctr.hpp"
#include "battle/battle_magic.hpp"
#include "battle/battle_places.hpp"
#include "battle/cancel.hpp"
#include "battle/spell.hpp"
#include "shell/reading_size.hpp"

namespace kingdom {

void open_book::on_create() {
  depth = battle_depth::spell_book;
  image.index = rt().image("spr_open_book");
  image.speed = 0;
  const view_state& v = rt().view();
  x = v.x + v.w / 2;
  y = v.y + v.h / 2;
  const point close = battle_place::book_close();
  rt().create<cancel>(v.x + close.x, v.y + close.y);
  if (battle_magic* m = rt().find<battle_magic>()) m->spell_active = 1;
  for (int id = 1; id <= spell_count; ++id) {
    // In a 640 x 480 view spell 4 takes the second column and row, at 448, 288 from the corner.
    const point icon = battle_place::spell_icon(id);
    // The icon's own on_create sets spell 1, so its id is given afterwards.
    rt().create<spell>(v.x + icon.x, v.y + icon.y).set_spell(id);
  }
}

void open_book::on_draw() {
  draw_self();
  const battle_ctr* ctr = rt().find<battle_ctr>();
  if (!ctr) return;
  char mana[32];
  std::snprintf(mana, sizeof mana, "%d/%d", ctr->current_mana, ctr->max_mana);
  // On the plate of the tab over the spine, above the pages, where the spells' words leave it room.
  text_style style;
  style.h = halign::centre;
  style.v = valign::middle;
  style.scale = 1.2 * reading_growth(rt());
  style.tint = colours::ink;
  rt().draw().text(font::font0, x, y - 199, mana, style);
}

bool spell_book_open(const runtime& rt) {
  return rt.exists<open_book>();
}

// The icons and the close button are entities of their own, so each kind is destroyed by name.
void close_spell_book(runtime& rt) {
  rt.destroy_all<spell>();
  rt.destroy_all<open_book>();
  rt.destroy_all<cancel>();
}

}  // namespace kingdom
