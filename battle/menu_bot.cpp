#include "battle/menu_bot.hpp"

#include "battle/army_in_battle.hpp"
#include "battle/attack.hpp"
#include "battle/battle_ctr.hpp"
#include "battle/battle_end.hpp"
#include "battle/battle_magic.hpp"
#include "battle/cancel.hpp"
#include "battle/cancel_magic.hpp"
#include "battle/defense.hpp"
#include "battle/open_book.hpp"
#include "battle/spell.hpp"
#include "battle/star.hpp"
#include "frontend/tutorial_hooks.hpp"
#include "services/add_hooks.hpp"
#include "shell/view_modes.hpp"
#include "world/hero.hpp"
#include "world/neutral.hpp"

namespace kingdom {

void menu_bot::on_create() {
  depth = battle_depth::button;
  pointer_handlers = handles::hold;
  image.index = rt().image("spr_menu_bot");
  image.speed = 0;
}

void menu_bot::on_hold() {
  if (!rt().front_most(*this)) return;
  battle_ctr* ctr = rt().find<battle_ctr>();
  const defense* d = rt().find<defense>();
  // Only on the player's turn, before acting. A banner already made (a spell killed the last enemy and
  // its death still plays) would be left without its battle, so the retreat is refused then too.
  if (!ctr || !d || d->click_once != 1 || !ctr->players_turn() || rt().exists<battle_end>()) return;

  if (hero* h = rt().get<hero>(ctr->myheroID)) h->current_mana = ctr->current_mana;
  rt().destroy_all<army_in_battle>();
  rt().destroy_all<open_book>();
  rt().destroy_all<spell>();
  rt().destroy_all<cancel>();
  rt().destroy_all<cancel_magic>();
  rt().destroy_all<battle_magic>();
  neutral* party = rt().get<neutral>(ctr->opponentID);
  rt().destroy(*ctr);
  rt().destroy_all<attack>();
  rt().destroy_all<defense>();
  rt().destroy_all<star>();
  if (party) {
    party->solid = true;
    if (party->rebels == 1) rt().destroy(*party);
  }
  advert_banner_bottom(rt());
  end_tutorial(rt());
  rt().destroy(*this);
  switch_to_display_view(rt());
}

}  // namespace kingdom
