#include "battle/battle_death.hpp"

#include "battle/army_in_battle.hpp"
#include "battle/battle_ctr.hpp"
#include "battle/battle_end.hpp"

namespace kingdom {

void battle_death::on_create() {
  depth = battle_depth::effect;
  image.index = rt().image("spr_battle_death");
}

void battle_death::on_animation_end() {
  battle_ctr* ctr = rt().find<battle_ctr>();
  army_in_battle* acting = ctr ? ctr->acting() : nullptr;
  army_in_battle* chosen = ctr ? ctr->target() : nullptr;
  // The battle may have been closed while the death played.
  if (!ctr || (!acting && !chosen)) {
    rt().destroy(*this);
    return;
  }
  if (acting) acting->show_still(false);
  if (chosen) chosen->show_still(false);
  // Every stack dead by now becomes a tomb, also one a spell killed without being chosen as the target.
  rt().for_each<army_in_battle>([](army_in_battle& s) {
    if (s.death == 1) s.show_tomb();
  });
  if (rt().exists<battle_end>()) {
    ctr->reveal_banner();
  } else {
    ctr->end_turn();
  }
  rt().destroy(*this);
}

}  // namespace kingdom
