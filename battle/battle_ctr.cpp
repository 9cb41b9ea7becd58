/*
 * Runs a battle as a loop over a table of the stacks on both sides. The first draw places the
 * stacks, and each draw takes the next table entry while active_army is empty. The step opens an
 * enemy's turn and, after a wait, creates its action animation; that chain of effects comes back
 * through end_turn, which empties active_army again. Once the battle is settled, reveal_banner
 * puts battle_over there and the loop stands still.
 */
#include "battle/battle_ctr.hpp"

#include <cmath>

#include "battle/army_fight.hpp"
#include "battle/army_in_battle.hpp"
#include "battle/attack.hpp"
#include "battle/battle_anim.hpp"
#include "battle/battle_auto.hpp"
#include "battle/battle_damage.hpp"
#include "battle/battle_damage_blood.hpp"
#include "battle/battle_death.hpp"
#include "battle/battle_end.hpp"
#include "battle/battle_magic.hpp"
#include "battle/battle_places.hpp"
#include "battle/battle_speed.hpp"
#include "battle/cancel_magic.hpp"
#include "battle/defense.hpp"
#include "battle/menu_bot.hpp"
#include "battle/open_book.hpp"
#include "battle/star.hpp"
#include "data/battle_stats.hpp"
#include "frontend/tutorial_hooks.hpp"
#include "services/add_hooks.hpp"
#include "shell/camera.hpp"
#include "shell/view_modes.hpp"
#include "shell/view_sides.hpp"
#include "world/hero.hpp"
#include "world/neutral.hpp"

namespace kingdom {

void battle_ctr::on_create() {
  advert_remove_banner(rt());
  // Paired with the 30 that on_destroy sets, so the slower rate lasts as long as the controller.
  rt().set_fps(25);
  // A glide still running from the map would carry the battle off the display.
  stop_camera_glide(rt());
  depth = battle_depth::battlefield;
  the_time = rt().now_ms();
  battlefield_ = rt().image("bcg_battlefield");
  battlefield_sides_ = sides_of(rt(), battlefield_);
  frame_ = rt().image("spr_frame");
  attack_ = rt().image("spr_attack");
  attack_arrow_ = rt().image("spr_attack_arrow");

  const view_state& v = rt().view();
  const auto at = [&v](point p) { return point{v.x + p.x, v.y + p.y}; };
  const point attack_at = at(battle_place::attack_button()), defence_at = at(battle_place::defence_button()),
              star_at = at(battle_place::turn_star()), retreat_at = at(battle_place::retreat_button()),
              book_at = at(battle_place::spell_book_button()), speed_at = at(battle_place::speed_button());
  rt().create<attack>(attack_at.x, attack_at.y);
  rt().create<defense>(defence_at.x, defence_at.y);
  rt().create<star>(star_at.x, star_at.y);
  active_army_table.fill({});
  rt().create<menu_bot>(retreat_at.x, retreat_at.y);
  rt().create<battle_magic>(book_at.x, book_at.y);
  rt().create<battle_speed>(speed_at.x, speed_at.y);
  // The tutorial's battle teaches the taps: it is played by hand.
  if (!tutorial_running(rt())) {
    const point auto_at = at(battle_place::auto_button());
    rt().create<battle_auto>(auto_at.x, auto_at.y);
  }
  tutorial_battle_started(rt(), x, y);
}

void battle_ctr::on_destroy() {
  rt().set_fps(30);
  switch_to_display_view(rt());
  // The banner's release needs the battle's entities: it must never outlive them. Nor may a book or an
  // animation go on over the map.
  rt().destroy_all<battle_end>();
  rt().destroy_all<battle_speed>();
  rt().destroy_all<battle_auto>();
  remove_battle_effects(rt());
}

void remove_battle_effects(runtime& rt) {
  rt.destroy_all<battle_anim>();
  rt.destroy_all<battle_damage>();
  rt.destroy_all<battle_damage_blood>();
  rt.destroy_all<battle_death>();
  close_spell_book(rt);
  rt.destroy_all<cancel_magic>();
}

army_in_battle* battle_ctr::acting() const {
  return rt().get<army_in_battle>(myarmyID);
}
bool battle_ctr::players_turn() const {
  const army_in_battle* s = rt().get<army_in_battle>(active_army);
  return s && s->im_enemy == 0;
}
army_in_battle* battle_ctr::target() const {
  return rt().get<army_in_battle>(opparmyID);
}
battle_magic* battle_ctr::magic() const {
  return rt().find<battle_magic>();
}

// Emptying active_army is what lets take_next_turn move on. myarmyID and opparmyID keep the
// finished pair until then, so acting() and target() can still find it. Both run_once flags are
// rearmed here for the next enemy turn.
void battle_ctr::end_turn() {
  active_army = {};
  run_once = 1;
  run_once2 = 1;
  if (attack* a = rt().find<attack>()) {
    a->visible = true;
    a->click_once = 1;
  }
  if (defense* d = rt().find<defense>()) {
    d->visible = true;
    d->click_once = 1;
  }
  if (star* s = rt().find<star>()) {
    s->visible = true;
    s->click_once = 1;
  }
}

// The banner must have been made before this call, or there is nothing to show. battle_over does
// not count as empty, so take_next_turn leaves it in place.
void battle_ctr::reveal_banner() {
  if (battle_end* b = rt().find<battle_end>()) b->visible = true;
  active_army_counter = 0;
  active_army = battle_over;
  rt().destroy_all<menu_bot>();
  rt().destroy_all<attack>();
  rt().destroy_all<defense>();
  rt().destroy_all<star>();
}

void battle_ctr::start_enemy_turn(army_in_battle& enemy) {
  mouse_on = 0;
  // The book's button accepts a press only at 0, so -1 keeps it shut until take_next_turn sets 0
  // again.
  if (battle_magic* m = magic()) m->spell_active = -1;
  if (attack* a = rt().find<attack>()) {
    a->visible = false;
    a->click_once = 0;
  }
  if (defense* d = rt().find<defense>()) {
    d->visible = false;
    d->click_once = 0;
  }
  if (star* s = rt().find<star>()) s->visible = false;

  auto players_stack_at = [this](long long k) {
    const army_in_battle* s = rt().get<army_in_battle>(active_army_table[static_cast<std::size_t>(k)]);
    return s && s->im_enemy == 0;
  };
  // The random draw below ends only on a player's stack, so without this check a table of enemies
  // alone would loop forever.
  bool any_player_stack = false;
  for (int k = 1; k <= turn_entries; ++k) any_player_stack = any_player_stack || players_stack_at(k);
  if (!any_player_stack) {
    // Only a damaged army gets here: the enemy has no one to strike, and the player no one to fight with.
    decide_battle(rt(), *this, battle_end::defeat);
    reveal_banner();
    return;
  }
  long long k = 0;
  do {
    k = rt().random().between(1, turn_entries);
  } while (!players_stack_at(k));
  opparmyID = active_army_table[static_cast<std::size_t>(k)];

  enemy.load_stats();
  // Stops on_step from opening this turn again on the next frame, which would pick a new target
  // and push the wait back each time.
  run_once = 0;
  the_time = rt().now_ms() + 1000;
}

void battle_ctr::on_step() {
  army_in_battle* enemy = rt().get<army_in_battle>(active_army);
  if (enemy && enemy->im_enemy == 1 && run_once == 1) start_enemy_turn(*enemy);
  // Looked up again because start_enemy_turn may have ended the battle: active_army is then
  // battle_over, and the enemy found above must not attack.
  enemy = rt().get<army_in_battle>(active_army);
  if (enemy && enemy->im_enemy == 1) {
    if (battle_magic* m = magic()) m->spell_active = -1;
    // Strictly after the wait, on the millisecond clock rather than in frames.
    if (rt().now_ms() > the_time && run_once2 == 1) {
      const view_state& v = rt().view();
      rt().create<battle_anim>(v.x + 320, v.y + 240)
          .show(enemy->army_sp_skill == 0 ? battle_anim::action::attack : battle_anim::action::shoot);
      // One action per turn: without this, each later step would create another animation until
      // end_turn.
      run_once2 = 0;
    }
  }
  // battle_magic::cast takes its target from object_to_shot, so it follows the pointer on each
  // step and is emptied over open field.
  army_in_battle* under = rt().instance_at<army_in_battle>(rt().pointer_x(), rt().pointer_y());
  object_to_shot = under ? under->ref() : entity_ref{};
}

// Entries are filled slot by slot, the hero's stack before the party's, and this is the turn
// order. A hero with slots 1 and 2 against a party with slot 1 gives hero, party, hero in entries
// 1 to 3, and 4 to 14 stay empty. The counter serves as the fill position and must be 1 on entry;
// seven slots on two sides reach entry 14 at most.
void battle_ctr::set_up() {
  const view_state& v = rt().view();
  hero* h = rt().get<hero>(myheroID);
  neutral* party = rt().get<neutral>(opponentID);
  for (int i = 1; i <= 7; ++i) {
    const auto slot = static_cast<std::size_t>(i);
    // Rows run from 43 for slot 1 to 391 for slot 7. Even slots stand 50 further out than odd
    // ones, which staggers both lines in mirror image.
    const double row_y = v.y + 58 * i - 15;
    if (h && h->slot_army_amount[slot] > 0 && valid_unit_id(h->slot_army_id[slot])) {
      army_in_battle& s = rt().create<army_in_battle>(v.x + (i % 2 == 0 ? 50 : 100), row_y);
      s.armyID = h->slot_army_id[slot];
      s.army_slot = i;
      s.amout_of_army = h->slot_army_amount[slot];
      s.load_stats();
      active_army_table[static_cast<std::size_t>(active_army_counter++)] = s.ref();
      my_army_amount += 1;
    }
    if (party && party->slot_army_amount[slot] > 0 && valid_unit_id(party->slot_army_id[slot])) {
      army_in_battle& s = rt().create<army_in_battle>(v.x + (i % 2 == 0 ? 590 : 540), row_y);
      s.armyID = party->slot_army_id[slot];
      s.army_slot = i;
      s.amout_of_army = party->slot_army_amount[slot];
      s.im_enemy = 1;
      s.image.xscale = -0.7;
      s.load_stats();
      active_army_table[static_cast<std::size_t>(active_army_counter++)] = s.ref();
      opponent_army_amount += 1;
    }
  }
  active_army_counter = 1;
  loop_done = 1;
  // No death animation will ever reveal the banner of a battle that one side cannot fight at all.
  if (my_army_amount <= 0 || opponent_army_amount <= 0) {
    battle_end_test(rt(), *this);
    reveal_banner();
  }
}

// Tries one entry per draw. An empty entry leaves active_army empty, so the next draw tries the
// one after: with three stacks, entries 4 to 14 pass in eleven draws.
void battle_ctr::take_next_turn() {
  if (!active_army) {
    const bool in_table = active_army_counter >= 1 && active_army_counter <= turn_entries;
    active_army = in_table ? active_army_table[static_cast<std::size_t>(active_army_counter)] : entity_ref{};
    myarmyID = active_army;
    opparmyID = {};
    active_army_counter += 1;
    if (battle_magic* m = magic()) m->spell_active = 0;
    mouse_on = 1;
  }
  // Taking entry 14 moves the counter to 15, which wraps to 1 at once for the next round.
  if (active_army_counter == turn_entries + 1) active_army_counter = 1;
}

void battle_ctr::draw_frame(const army_in_battle& stack) const {
  draw_list& d = rt().draw();
  const view_state& v = rt().view();
  const bool left = stack.im_enemy == 0;
  const double frame_x = v.x + (left ? 120 : 320);
  d.image(frame_, 0, frame_x, v.y + 120);
  d.bar(frame_x, v.y + 130, frame_x + 199, v.y + 150, stack.amout_of_army, colours::black, colours::red,
        colours::health_green, bar_direction::left_to_right, true, false);
  // The hit points are the middles of the frames, 120 + 100 and 320 + 100. The negative scale
  // mirrors the enemy's picture, as on the field.
  d.image(stack.image.index, static_cast<int>(std::floor(stack.image.frame)),
          v.x + (left ? left_hit_x : right_hit_x), v.y + hit_y, left ? 1.4 : -1.4, 1.4);
}

void battle_ctr::on_draw() {
  const view_state& v = rt().view();
  draw_view_sides(rt(), battlefield_sides_, v.y);
  rt().draw().image(battlefield_, 0, v.x, v.y);
  // Comes before take_next_turn so that the first stack is taken in the same draw, and so that a
  // battle settled during set-up takes none.
  if (loop_done == 0) set_up();
  take_next_turn();

  const army_in_battle* active = rt().get<army_in_battle>(active_army);
  if (!active) return;
  draw_frame(*active);
  if (active->im_enemy == 0)
    if (attack* a = rt().find<attack>())
      a->image.index = active->army_sp_skill == 0 ? attack_ : attack_arrow_;
  const army_in_battle* chosen = target();
  if (!chosen) return;
  // Either side may be tapped; a choice on the acting stack's own side is dropped here.
  if (chosen->im_enemy == active->im_enemy) {
    opparmyID = {};
  } else {
    draw_frame(*chosen);
  }
}

}  // namespace kingdom
