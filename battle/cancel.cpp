/*
 * A release or the back action shuts the spell book without choosing: the controller's magic_on
 * and the magic button's spell_active both return to 0.
 */
#include "battle/cancel.hpp"

#include "battle/battle_ctr.hpp"
#include "battle/battle_magic.hpp"
#include "battle/open_book.hpp"

namespace kingdom {

void cancel::on_create() {
  depth = battle_depth::book_page;
  pointer_handlers = handles::release;
  image.index = rt().image("spr_cancel");
  image.speed = 0;
}

void cancel::on_release() {
  act();
}

void cancel::act() {
  if (battle_ctr* ctr = rt().find<battle_ctr>()) ctr->magic_on = 0;
  if (battle_magic* m = rt().find<battle_magic>()) m->spell_active = 0;
  // This destroys the button itself too, so it comes last.
  close_spell_book(rt());
}

}  // namespace kingdom
