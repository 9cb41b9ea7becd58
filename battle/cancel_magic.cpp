#include "battle/cancel_magic.hpp"

#include "battle/army_in_battle.hpp"
#include "battle/battle_ctr.hpp"
#include "battle/battle_magic.hpp"

namespace kingdom {

void cancel_magic::on_create() {
  depth = battle_depth::book_page;
  pointer_handlers = handles::release;
  image.index = rt().image("spr_cancel_magic");
  image.speed = 0;
}

void cancel_magic::on_release() {
  act();
}

void cancel_magic::act() {
  rt().for_each<army_in_battle>([](army_in_battle& s) { s.image.alpha = 1; });
  if (battle_ctr* ctr = rt().find<battle_ctr>()) ctr->magic_on = 0;
  if (battle_magic* m = rt().find<battle_magic>()) {
    m->spell_active = 0;
    m->magic_was_used = 0;
  }
  rt().destroy(*this);
}

}  // namespace kingdom
