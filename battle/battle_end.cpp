#include "battle/battle_end.hpp"

#include "battle/army_in_battle.hpp"
#include "battle/attack.hpp"
#include "battle/battle_anim.hpp"
#include "battle/battle_ctr.hpp"
#include "battle/battle_damage.hpp"
#include "battle/battle_damage_blood.hpp"
#include "battle/battle_death.hpp"
#include "battle/battle_magic.hpp"
#include "battle/battle_sum.hpp"
#include "battle/defense.hpp"
#include "battle/menu_bot.hpp"
#include "battle/star.hpp"
#include "data/game_data.hpp"
#include "frontend/tutorial_hooks.hpp"
#include "save/load_save.hpp"
#include "services/add_hooks.hpp"
#include "shell/camera.hpp"
#include "shell/message.hpp"
#include "shell/tap_to_continue.hpp"
#include "world/hero.hpp"
#include "world/neutral.hpp"

namespace kingdom {

void battle_end::on_create() {
  depth = battle_depth::banner;
  pointer_handlers = handles::release_any;
  outcome = 0;
  image.index = rt().image("spr_battle_end");
  image.speed = 0;
  const view_state& v = rt().view();
  x = v.x + v.w / 2;
  y = v.y + v.h / 2;
  advert_battle_ended(rt());
  visible = false;
}

void decide_battle(runtime& rt, battle_ctr& ctr, int outcome) {
  if (ctr.decided) return;
  ctr.decided = true;
  rt.create<battle_end>(0, 0).outcome = outcome;
}

battle_payout payout_of(const runtime& rt, const battle_end& banner) {
  battle_payout pay;
  const battle_ctr* ctr = rt.find<battle_ctr>();
  if (!ctr) return pay;
  if (banner.outcome == battle_end::defeat) {
    pay.hero_falls = true;
    return pay;
  }
  const neutral* party = rt.get<neutral>(ctr->opponentID);
  pay.gold = ctr->prize;
  pay.levels = party && party->rebels == 0 ? 1 : 0;
  pay.beaten_party = ctr->opponentID;
  return pay;
}

void battle_end::on_draw() {
  const battle_ctr* ctr = rt().find<battle_ctr>();
  if (!ctr || rt().exists<battle_anim>() || rt().exists<battle_damage>() || rt().exists<battle_death>())
    return;
  image.frame = outcome == victory ? 0 : 1;
  const neutral* party = rt().get<neutral>(ctr->opponentID);
  // The level-up toast comes back as soon as the last one has faded, for as long as the banner stands.
  if (outcome == victory && party && party->rebels == 0 && !rt().exists<message>()) {
    message& m = show_toast(rt(), "spr_level_up");
    m.y += 120;
  }
  draw_self();
  // Over the banner, where the level-up toast under it leaves the field clear.
  draw_tap_to_continue(rt(), x, y - rt().info(image.index).origin_y - 30);
}

void battle_end::on_release_any() {
  // Hidden, while the last effects play, the banner takes no release at all: the runtime sees to that.
  battle_ctr* ctr = rt().find<battle_ctr>();
  if (!ctr) return;
  // Neither the release that ends a killing cast nor one during its animation closes the battle.
  if (const battle_magic* m = rt().find<battle_magic>(); m && m->spell_active > 0) return;

  rt().destroy_all<army_in_battle>();
  rt().destroy_all<battle_magic>();
  rt().destroy_all<attack>();
  rt().destroy_all<defense>();
  rt().destroy_all<star>();
  remove_battle_effects(rt());
  rt().destroy_all<menu_bot>();
  if (hero* h = rt().get<hero>(ctr->myheroID)) h->current_mana = ctr->current_mana;
  if (outcome == defeat) {
    close_after_defeat(*ctr);
  } else {
    close_after_victory(*ctr);
  }
  if (load_save* agent = rt().find<load_save>()) agent->save = 1;
}

void battle_end::close_after_defeat(battle_ctr& ctr) {
  // The party that won stays on the map with its losses, a rebel party too. The hero's removal puts a
  // new hero at the castle; the controller takes this banner with it.
  if (hero* h = rt().get<hero>(ctr.myheroID)) rt().destroy(*h);
  rt().destroy(ctr);
  if (const hero* fresh = rt().find<hero>()) centre_camera_on(rt(), fresh->x, fresh->y);
  if (tutorial_running(rt())) {
    end_tutorial(rt());
  } else {
    advert_banner_after_defeat(rt());
  }
}

void battle_end::close_after_victory(battle_ctr& ctr) {
  const battle_payout pay = payout_of(rt(), *this);
  if (game_data* g = rt().find<game_data>()) {
    g->gold[1] = game_data::gold_after_prize(g->gold[1], pay.gold);
    g->level += pay.levels;
  }
  neutral* party = rt().get<neutral>(ctr.opponentID);
  rt().create<battle_sum>(0, 0);
  if (party) rt().destroy(*party);
  rt().destroy(*this);
}

}  // namespace kingdom
