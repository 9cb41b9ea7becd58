#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_places.hpp"
#include "battle/cancel.hpp"
#include "battle/cancel_magic.hpp"
#include "battle/menu_bot.hpp"
#include "battle/open_book.hpp"
#include "battle/spell.hpp"
#include "battle_session.hpp"
#include "shell/message.hpp"

namespace kingdom {
namespace {

using testing::battle_session;
using testing::with;

constexpr int peasant = 1, mage = 7, troll = 22, boss_witch = 25;
constexpr double attack_x = battle_place::attack_button().x, defense_x = battle_place::defence_button().x,
                 buttons_y = battle_place::attack_button().y;
constexpr double magic_x = 46, magic_y = 444;

::testing::AssertionResult open_book_and_pick(battle_session& b, int spell_id) {
  b.tap(magic_x, magic_y);
  if (!b.rt().exists<open_book>()) return ::testing::AssertionFailure() << "the spell book did not open";
  b.tap(battle_place::spell_icon(spell_id).x, battle_place::spell_icon(spell_id).y);
  return ::testing::AssertionSuccess();
}

// Gives the image name of the message on screen, or "" when there is none. It can't tell a fresh
// message from one left by an earlier tap.
std::string toast(battle_session& b) {
  const message* m = b.rt().find<message>();
  return m ? m->image_name : "";
}

TEST(battle_magic_test, the_book_shows_four_spells_with_their_costs_and_closes_again) {
  battle_session b;
  b.open(with({{1, {peasant, 100}}}), with({{2, {peasant, 100}}}));
  b.tap(magic_x, magic_y);
  EXPECT_EQ(b.magic()->spell_active, 1);
  EXPECT_EQ(b.ctr()->magic_on, 1);
  std::vector<std::string> icons;
  for (const spell& s : b.rt().all<spell>()) {
    icons.push_back(b.rt().info(s.image.index).name);
    EXPECT_EQ(s.x, battle_place::spell_icon(s.spellID).x);
    EXPECT_EQ(s.y, battle_place::spell_icon(s.spellID).y);
  }
  EXPECT_EQ(icons,
            (std::vector<std::string>{"spr_icon_ice", "spr_icon_rock", "spr_icon_storm", "spr_icon_fire"}));
  // Each spell is told by name, damage and cost beside its own icon, from the spell table.
  b.frames(1);
  const struct {
    int id;
    const char* words[3];
  } told[] = {{1, {"ice shoot", "dmg: 7-11", "5"}},
              {2, {"rock and roll", "dmg: 30-40", "10"}},
              {3, {"storm", "dmg: 50-62", "15"}},
              {4, {"fire ball", "dmg: 100-130", "25"}}};
  const draw_list& d = b.rt().last_frame();
  for (const auto& t : told) {
    for (const char* w : t.words) {
      int near_icon = 0;
      for (const draw_command& c : d.commands())
        if (c.what == draw_command::type::text && d.text_of(c) == w &&
            std::abs(c.x - battle_place::spell_icon(t.id).x) <= 60 &&
            std::abs(c.y - battle_place::spell_icon(t.id).y) <= 80)
          ++near_icon;
      EXPECT_EQ(near_icon, 1) << "spell " << t.id << ": " << w;
    }
  }
  ASSERT_TRUE(b.rt().exists<cancel>());
  EXPECT_EQ(b.rt().find<cancel>()->x, battle_place::book_close().x);
  EXPECT_EQ(b.rt().find<cancel>()->y, battle_place::book_close().y);
  // No target is chosen while the book is up.
  b.tap(*b.stack(1, 2));
  EXPECT_EQ(b.name(b.ctr()->opparmyID), "0");
  b.tap(battle_place::book_close().x, battle_place::book_close().y);
  EXPECT_FALSE(b.rt().exists<open_book>());
  EXPECT_FALSE(b.rt().exists<spell>());
  EXPECT_EQ(b.magic()->spell_active, 0);
  EXPECT_EQ(b.ctr()->magic_on, 0);
}

// The book's close X and the retreat flag in the corner under it are two targets a thumb tells apart: their
// pictures do not touch, and their centres stand a finger (44 CSS px) apart where the battle is shown
// smallest, on the 844 x 390 phone beside its notch (369 of its CSS px for the view's 480 units).
TEST(battle_magic_test, the_books_close_x_keeps_a_fingers_room_from_the_retreat_flag) {
  battle_session b;
  b.open(with({{1, {mage, 100}}}), with({{1, {peasant, 100}}}));
  b.frames(3);
  b.tap(magic_x, magic_y);
  const cancel* x = b.rt().find<cancel>();
  const menu_bot* flag = b.rt().find<menu_bot>();
  ASSERT_TRUE(x && flag);
  EXPECT_FALSE(x->bounds().overlaps(flag->bounds()));
  constexpr double smallest_css_per_unit = 369.0 / 480;
  EXPECT_GE(std::hypot(x->x - flag->x, x->y - flag->y) * smallest_css_per_unit, 44);
}

TEST(battle_magic_test, fifteen_mana_cast_three_ice_shots_over_three_turns_and_then_no_more) {
  battle_session b;
  neutral& party = b.open(with({{1, {boss_witch, 100}}}), with({{2, {troll, 100}}}));
  ASSERT_EQ(b.ctr()->current_mana, 15);
  for (int cast = 1; cast <= 3; ++cast) {
    SCOPED_TRACE(cast);
    ASSERT_TRUE(b.until_players_turn());
    const double before = b.stack(1, 2)->amout_of_army;
    ASSERT_TRUE(open_book_and_pick(b, 1));
    EXPECT_EQ(b.magic()->spell_active, 2);
    b.tap(*b.stack(1, 2));
    EXPECT_EQ(b.ctr()->current_mana, 15 - 5 * cast);
    EXPECT_LT(b.stack(1, 2)->amout_of_army, before);
    EXPECT_EQ(party.slot_army_amount[2], static_cast<int>(b.stack(1, 2)->amout_of_army));
    EXPECT_EQ(b.magic()->magic_was_used, 1);
    ASSERT_TRUE(b.run_until([&] { return b.magic()->spell_active == 0; }));
    b.tap(defense_x, buttons_y);  // frees the book for the next turn
  }
  ASSERT_TRUE(b.until_players_turn());
  ASSERT_TRUE(open_book_and_pick(b, 1));
  EXPECT_EQ(toast(b), "spr_no_mana");
  EXPECT_TRUE(b.rt().exists<open_book>()) << "the book stays open";
  EXPECT_EQ(b.magic()->spell_active, 1);
  EXPECT_EQ(b.ctr()->current_mana, 0);
}

TEST(battle_magic_test, four_mana_buy_no_spell_at_all) {
  battle_session b;
  b.open(with({{1, {peasant, 100}}}), with({{2, {peasant, 100}}}));
  b.ctr()->current_mana = 4;
  b.tap(magic_x, magic_y);
  for (int id = 1; id <= 4; ++id) {
    SCOPED_TRACE(id);
    b.rt().destroy_all<message>();
    b.tap(battle_place::spell_icon(id).x, battle_place::spell_icon(id).y);
    EXPECT_EQ(toast(b), "spr_no_mana");
    EXPECT_EQ(b.magic()->spellID, id);
    EXPECT_EQ(b.magic()->spell_active, 1);
  }
  EXPECT_EQ(b.ctr()->current_mana, 4);
}

TEST(battle_magic_test, the_book_dims_the_spells_the_mana_does_not_cover) {
  struct mana_case {
    int mana;
    bool bright[5];  // by spell id: ice 5, rock 10, storm 15, fire 25
  };
  // With 12 mana, ice at 5 and rock at 10 are bright while storm at 15 is dim. With 25 the fire
  // ball is bright as well, so a cost equal to the mana counts as covered.
  for (const mana_case& c :
       {mana_case{12, {false, true, true, false, false}}, mana_case{4, {false, false, false, false, false}},
        mana_case{25, {false, true, true, true, true}}}) {
    SCOPED_TRACE(c.mana);
    battle_session b;
    b.open(with({{1, {peasant, 100}}}), with({{2, {peasant, 100}}}));
    b.ctr()->current_mana = c.mana;
    b.tap(magic_x, magic_y);
    ASSERT_EQ(b.rt().count<spell>(), 4);
    for (const spell& s : b.rt().all<spell>()) {
      SCOPED_TRACE(s.spellID);
      int drawn = 0;
      for (const draw_command& d : b.rt().last_frame().commands()) {
        if (d.image != s.image.index) continue;
        ++drawn;
        EXPECT_EQ(d.alpha, c.bright[s.spellID] ? 1 : spell::unaffordable_alpha);
        EXPECT_EQ(d.tint, c.bright[s.spellID] ? colours::white : spell::unaffordable_tint);
      }
      // Without this count the checks above would pass for an icon that was not drawn at all.
      EXPECT_EQ(drawn, 1);
    }
  }
}

// While aiming, the player sees which spell is aimed: its icon beside the ribbon and its name under it, from
// the spell table; giving up takes both away.
TEST(battle_magic_test, aiming_shows_the_chosen_spells_icon_and_name) {
  const char* icons[5] = {"", "spr_icon_ice", "spr_icon_rock", "spr_icon_storm", "spr_icon_fire"};
  for (int id = 1; id <= spell_count; ++id) {
    SCOPED_TRACE(id);
    battle_session b;
    b.open(with({{1, {mage, 100}}}), with({{1, {peasant, 100}}}));
    b.ctr()->current_mana = b.ctr()->max_mana = 80;
    open_book_and_pick(b, id);
    ASSERT_TRUE(b.rt().exists<cancel_magic>());
    b.frames(1);
    const auto shown = [&] {
      int icon = 0, name = 0;
      const draw_list& d = b.rt().last_frame();
      for (const draw_command& c : d.commands()) {
        if (c.what == draw_command::type::image && c.image == b.rt().image(icons[id])) ++icon;
        if (c.what == draw_command::type::text && d.text_of(c) == spell_row(id).spell_name) ++name;
      }
      return std::pair{icon, name};
    };
    EXPECT_EQ(shown(), (std::pair{1, 1}));
    b.tap(320, 400);
    ASSERT_FALSE(b.rt().exists<cancel_magic>());
    b.frames(1);
    EXPECT_EQ(shown(), (std::pair{0, 0}));
  }
}

TEST(battle_magic_test, aiming_dims_the_players_stacks_and_tombs_and_a_press_on_them_casts_nothing) {
  battle_session b;
  b.open(with({{1, {peasant, 100}}, {3, {peasant, 100}}}), with({{2, {peasant, 100}}, {4, {peasant, 100}}}));
  b.stack(1, 4)->death = 1;
  b.stack(1, 4)->show_tomb();
  ASSERT_TRUE(open_book_and_pick(b, 2));
  ASSERT_EQ(b.magic()->spell_active, 2);
  EXPECT_FALSE(b.rt().exists<open_book>());
  ASSERT_TRUE(b.rt().exists<cancel_magic>());
  EXPECT_EQ(b.rt().find<cancel_magic>()->x, 320);
  EXPECT_EQ(b.rt().find<cancel_magic>()->y, 400);
  EXPECT_EQ(b.stack(0, 1)->image.alpha, 0.5);
  EXPECT_EQ(b.stack(0, 3)->image.alpha, 0.5);
  EXPECT_EQ(b.stack(1, 4)->image.alpha, 0.5);
  EXPECT_EQ(b.stack(1, 2)->image.alpha, 1);
  for (const army_in_battle* dim : {b.stack(0, 3), b.stack(1, 4)}) b.tap(*dim);
  b.tap(320, 200);  // the ground
  EXPECT_EQ(b.ctr()->current_mana, 15);
  EXPECT_EQ(b.magic()->draw_magic, -1);
  // Giving up: everything bright again, nothing spent, and the book may open at once.
  b.tap(320, 400);
  EXPECT_FALSE(b.rt().exists<cancel_magic>());
  EXPECT_EQ(b.stack(0, 1)->image.alpha, 1);
  EXPECT_EQ(b.magic()->spell_active, 0);
  EXPECT_EQ(b.magic()->magic_was_used, 0);
  EXPECT_EQ(b.ctr()->magic_on, 0);
}

TEST(battle_magic_test, a_spell_that_spares_the_stack_lets_the_same_stack_attack_it) {
  battle_session b;
  b.open(with({{1, {peasant, 100}}}), with({{2, {peasant, 100}}}));
  ASSERT_TRUE(open_book_and_pick(b, 1));
  b.tap(*b.stack(1, 2));
  EXPECT_EQ(b.name(b.ctr()->opparmyID), "1:2") << "the release after the cast chose the stack";
  EXPECT_EQ(b.stack(0, 1)->image.alpha, 1);
  EXPECT_FALSE(b.rt().exists<cancel_magic>());
  b.tap(attack_x, buttons_y);
  EXPECT_FALSE(b.rt().exists<battle_anim>()) << "not while the spell plays";
  ASSERT_TRUE(b.run_until([&] { return b.magic()->spell_active == 0; }));
  EXPECT_EQ(b.name(b.ctr()->active_army), "0:1");
  b.tap(attack_x, buttons_y);
  EXPECT_TRUE(b.rt().exists<battle_anim>());
}

TEST(battle_magic_test, a_killing_spell_ends_the_turn_and_the_next_stack_finds_the_book_closed_to_it) {
  battle_session b;
  b.open(with({{1, {peasant, 100}}, {3, {peasant, 100}}}), with({{2, {peasant, 1}}, {5, {troll, 100}}}));
  ASSERT_EQ(b.turn_table(), "0:1 1:2 0:3 1:5 0 0 0 0 0 0 0 0 0 0");
  ASSERT_TRUE(open_book_and_pick(b, 1));
  b.tap(*b.stack(1, 2));
  EXPECT_EQ(b.stack(1, 2)->death, 1);
  ASSERT_TRUE(b.run_until([&] { return !b.rt().exists<battle_death>(); }));
  EXPECT_EQ(b.rt().info(b.stack(1, 2)->image.index).name, "spr_tomb");
  ASSERT_TRUE(b.run_until([&] { return b.name(b.ctr()->active_army) == "0:3"; }));

  b.tap(magic_x, magic_y);
  b.tap(battle_place::spell_icon(1).x, battle_place::spell_icon(1).y);
  EXPECT_EQ(toast(b), "spr_magic_used");
  EXPECT_FALSE(b.rt().exists<open_book>());
  EXPECT_EQ(b.magic()->spell_active, 0);
  EXPECT_EQ(b.ctr()->magic_on, 0);
  EXPECT_EQ(b.ctr()->current_mana, 10);

  // A release on attack with no target starts nothing but frees the book.
  b.tap(attack_x, buttons_y);
  EXPECT_FALSE(b.rt().exists<battle_anim>());
  EXPECT_EQ(b.magic()->magic_was_used, 0);
  ASSERT_TRUE(open_book_and_pick(b, 1));
  EXPECT_EQ(b.magic()->spell_active, 2);
}

TEST(battle_magic_test, the_spell_plays_sixteen_frames_twice_each_on_the_stack_and_in_the_right_frame) {
  battle_session b;
  b.open(with({{1, {peasant, 100}}}), with({{2, {peasant, 100}}}));
  ASSERT_TRUE(open_book_and_pick(b, 1));
  const army_in_battle& target = *b.stack(1, 2);
  b.press(target.x, target.y);
  const image_id anim = b.rt().image("spr_ice_anim");
  std::vector<int> small, large;
  for (int frame = 0; frame < 40; ++frame) {
    for (const draw_command& c : b.rt().last_frame().commands()) {
      if (c.what != draw_command::type::image || c.image != anim) continue;
      if (c.xscale == 0.5) {
        EXPECT_EQ(c.x, target.x);
        EXPECT_EQ(c.y, target.y);
        small.push_back(c.frame);
      } else {
        EXPECT_EQ(c.x, 420);
        EXPECT_EQ(c.y, 240);
        large.push_back(c.frame);
      }
    }
    b.s.run(frame == 0 ? "release\nframes 1" : "frames 1");
  }
  std::vector<int> expected;
  for (int f = 0; f < 16; ++f) expected.insert(expected.end(), {f, f});
  EXPECT_EQ(small, expected);
  EXPECT_EQ(large, expected);
  EXPECT_EQ(b.magic()->draw_magic, -1);
  EXPECT_EQ(b.magic()->spell_active, 0);
}

// A spell's animation (32 frames) outlasts the death it causes (8): by its end the turn has moved on, and
// the next stack's exchange or open book must keep its own state.
TEST(battle_magic_test, the_end_of_a_killing_spell_leaves_the_next_turns_exchange_and_book_alone) {
  const struct {
    const char* road;
    bool attack_first;  // the next stack attacks, else it opens the book
  } roads[] = {{"an exchange runs", true}, {"the book is open", false}};
  for (const auto& road : roads) {
    SCOPED_TRACE(road.road);
    battle_session b;
    b.open(with({{1, {peasant, 100}}, {3, {peasant, 100}}}), with({{2, {peasant, 1}}, {4, {troll, 100}}}));
    ASSERT_TRUE(open_book_and_pick(b, 1));
    b.finger_tap(b.stack(1, 2)->x, b.stack(1, 2)->y, 2);
    ASSERT_EQ(b.stack(1, 2)->death, 1);
    ASSERT_TRUE(b.run_until([&] { return b.name(b.ctr()->active_army) == "0:3"; }));
    ASSERT_NE(b.magic()->draw_magic, -1) << "the spell still plays into the next turn";
    if (road.attack_first) {
      b.finger_tap(b.stack(1, 4)->x, b.stack(1, 4)->y, 3);
      b.finger_tap(attack_x, buttons_y, 1);
      ASSERT_TRUE(b.rt().exists<battle_anim>());
    } else {
      b.finger_tap(magic_x, magic_y, 2);
      ASSERT_EQ(b.rt().count<open_book>(), 1);
    }
    ASSERT_TRUE(b.run_until([&] { return b.magic()->draw_magic == -1; }));
    EXPECT_EQ(b.magic()->spell_active, road.attack_first ? -1 : 1);
    if (road.attack_first) {
      ASSERT_TRUE(b.rt().exists<battle_damage_blood>()) << "the exchange must still run for this road";
    }
    b.finger_tap(magic_x, magic_y, 2);
    EXPECT_EQ(b.rt().count<open_book>(), road.attack_first ? 0 : 1);
    EXPECT_EQ(b.rt().count<spell>(), road.attack_first ? 0 : 4);
    if (road.attack_first) {
      EXPECT_EQ(b.ctr()->magic_on, 0);
      ASSERT_TRUE(b.until_chain_over());
      EXPECT_EQ(b.stack(1, 4)->death, 0);
      EXPECT_EQ(b.ctr()->opponent_army_amount, 1);
    }
  }
}

// Mage 1's fire ball kills the stack in slot 3; mage 2, a few frames into its turn, shoots the stack in
// slot 5 while the fire ball still plays. Its death plays and makes a tomb; when it was the enemy's last,
// the banner shows and the turns stop; when slot 7 still stands, the enemy's turn comes.
TEST(battle_magic_test, a_kill_while_an_earlier_spell_still_plays_plays_its_death_and_ends_as_it_should) {
  for (const bool last : {true, false}) {
    for (const int wait : {0, 3, 6, 10, 14, 20}) {
      SCOPED_TRACE(std::string(last ? "the last stack" : "not the last") + ", " + std::to_string(wait) +
                   " frames into the turn");
      battle_session b;
      b.h().max_mana = b.h().current_mana = 50;
      b.open(with({{1, {mage, 100}}, {2, {mage, 100}}}),
             last ? with({{3, {peasant, 100}}, {5, {peasant, 100}}})
                  : with({{3, {peasant, 100}}, {5, {peasant, 100}}, {7, {peasant, 100}}}));
      ASSERT_TRUE(open_book_and_pick(b, 4));
      b.finger_tap(b.stack(1, 3)->x, b.stack(1, 3)->y, 2);
      ASSERT_EQ(b.stack(1, 3)->death, 1);
      ASSERT_TRUE(b.run_until([&] { return b.name(b.ctr()->active_army) == "0:2"; }));
      b.frames(wait);
      army_in_battle& shot = *b.stack(1, 5);
      b.finger_tap(shot.x, shot.y, 2);
      b.finger_tap(attack_x, buttons_y, 1);
      ASSERT_TRUE(b.rt().exists<battle_anim>());
      ASSERT_TRUE(b.until_chain_over());
      EXPECT_EQ(shot.death, 1);
      EXPECT_EQ(b.rt().info(shot.image.index).name, "spr_tomb");
      if (last) {
        ASSERT_TRUE(b.banner());
        EXPECT_TRUE(b.banner()->visible);
        EXPECT_EQ(b.ctr()->active_army, battle_over);
      } else {
        ASSERT_TRUE(b.run_until([&] { return b.name(b.ctr()->active_army) == "1:7"; }, 10));
      }
    }
  }
}

// While the book is open only the book and its icons answer. The storm icon overlaps the defend button: a
// release there after a cast is the icon's alone, and the book refuses the second spell.
TEST(battle_magic_test, under_the_open_book_only_the_book_and_its_icons_answer) {
  const struct {
    const char* road;
    double x, y;
  } roads[] = {{"the storm icon over defend", 170, 325},
               {"attack, under the book", attack_x, buttons_y},
               {"an enemy stack under the book", 540, 159}};
  for (const auto& road : roads) {
    SCOPED_TRACE(road.road);
    battle_session b;
    b.open(with({{1, {peasant, 100}}}), with({{3, {troll, 100}}}));
    ASSERT_TRUE(b.until_players_turn());
    ASSERT_TRUE(open_book_and_pick(b, 1));
    b.tap(*b.stack(1, 3));
    ASSERT_EQ(b.magic()->magic_was_used, 1);
    ASSERT_TRUE(b.run_until([&] { return b.magic()->spell_active == 0; }));
    b.ctr()->opparmyID = {};
    b.tap(magic_x, magic_y);
    ASSERT_TRUE(b.rt().exists<open_book>());
    b.finger_tap(road.x, road.y, 1);
    EXPECT_EQ(b.magic()->magic_was_used, 1);
    EXPECT_FALSE(b.rt().exists<cancel_magic>()) << "no second spell in the turn";
    EXPECT_FALSE(b.rt().exists<battle_anim>()) << "no defence or attack";
    EXPECT_EQ(b.name(b.ctr()->opparmyID), "0") << "no target chosen";
    if (road.x == 170) {
      EXPECT_EQ(toast(b), "spr_magic_used");
      EXPECT_FALSE(b.rt().exists<open_book>());
    } else {
      EXPECT_TRUE(b.rt().exists<open_book>());
    }
  }
}

// A press on the magic button refused while an exchange runs, held until the next player's turn and let
// go there, opens no book: taps choose targets, and the book opens from a press of its own.
TEST(battle_magic_test, a_refused_press_on_the_magic_button_opens_no_book_when_let_go_later) {
  battle_session b;
  b.open(with({{1, {peasant, 100}}, {2, {peasant, 100}}}), with({{3, {peasant, 100}}}));
  ASSERT_EQ(b.name(b.ctr()->active_army), "0:1");
  b.finger_tap(b.stack(1, 3)->x, b.stack(1, 3)->y, 2);
  b.finger_tap(attack_x, buttons_y, 1);
  ASSERT_TRUE(b.rt().exists<battle_anim>());
  // The finger stays down from here through the rest of the exchange and the change of turn, until
  // the release below.
  b.press(magic_x, magic_y);
  EXPECT_EQ(b.ctr()->magic_on, 0) << "refused while the exchange runs";
  ASSERT_TRUE(b.run_until([&] { return b.name(b.ctr()->active_army) == "0:2"; }));
  b.frames(2);
  b.release();
  EXPECT_FALSE(b.rt().exists<open_book>());
  EXPECT_EQ(b.ctr()->magic_on, 0);
  // A target can be chosen at once, so the stale release did not leave the field blocked as if a
  // book were open.
  b.finger_tap(b.stack(1, 3)->x, b.stack(1, 3)->y, 2);
  EXPECT_EQ(b.name(b.ctr()->opparmyID), "1:3");
  b.finger_tap(magic_x, magic_y, 2);
  EXPECT_TRUE(b.rt().exists<open_book>());
  EXPECT_EQ(b.ctr()->magic_on, 1);
}

// A press on the magic button that ends elsewhere opens no book; it must not leave taps blocked.
TEST(battle_magic_test, a_press_on_the_magic_button_let_go_elsewhere_blocks_nothing) {
  const struct {
    const char* road;
    bool onto_enemy;  // the thumb slides onto the enemy stack, else onto the ground
  } roads[] = {{"slid onto the ground", false}, {"slid onto the enemy", true}};
  for (const auto& road : roads) {
    SCOPED_TRACE(road.road);
    battle_session b;
    b.open(with({{1, {peasant, 100}}}), with({{2, {peasant, 100}}}));
    const army_in_battle& enemy = *b.stack(1, 2);
    const double to_x = road.onto_enemy ? enemy.x : 320, to_y = road.onto_enemy ? enemy.y : 200;
    // scene_press takes scene coordinates but move takes those of the display, so the end of the
    // slide has to be converted through the view's fit.
    const port_fit f = b.rt().fit();
    b.s.run("scene_press " + std::to_string(magic_x) + " " + std::to_string(magic_y) + "\nframes 2\nmove " +
            std::to_string(f.raw_x(b.rt().view(), to_x)) + " " +
            std::to_string(f.raw_y(b.rt().view(), to_y)) + "\nframes 1\nrelease\nframes 1");
    EXPECT_FALSE(b.rt().exists<open_book>());
    EXPECT_EQ(b.ctr()->magic_on, 0);
    // The release counts where it lands: on the enemy stack it chooses the target, although the
    // press began on the magic button.
    EXPECT_EQ(b.name(b.ctr()->opparmyID), road.onto_enemy ? "1:2" : "0");
    if (!road.onto_enemy) b.finger_tap(enemy.x, enemy.y, 2);
    EXPECT_EQ(b.name(b.ctr()->opparmyID), "1:2");
    b.finger_tap(attack_x, buttons_y, 2);
    EXPECT_TRUE(b.rt().exists<battle_anim>());
  }
}

// A spell that kills the enemy's last stack leaves it in the right frame under its death, however the
// casting tap ends: a finger's length, a quick tap, or a thumb that slides onto the player's own stack.
TEST(battle_magic_test, the_stack_a_spell_kills_stays_in_the_right_frame_under_its_death) {
  const struct {
    const char* road;
    int held;     // frames held before the release; 0 lets go in the press's own frame
    bool slides;  // the thumb moves onto the player's own stack before it lets go
  } roads[] = {{"a finger's length", 3, false}, {"a quick tap", 0, false}, {"a sliding thumb", 2, true}};
  for (const auto& road : roads) {
    SCOPED_TRACE(road.road);
    battle_session b;
    b.open(with({{1, {peasant, 100}}}), with({{2, {peasant, 1}}}));
    ASSERT_TRUE(open_book_and_pick(b, 1));
    const army_in_battle& last = *b.stack(1, 2);
    std::string script = "scene_press " + std::to_string(last.x) + " " + std::to_string(last.y) + "\n";
    if (road.held > 0) script += "frames " + std::to_string(road.held) + "\n";
    if (road.slides) {
      const port_fit f = b.rt().fit();
      const army_in_battle& own = *b.stack(0, 1);
      script += "move " + std::to_string(f.raw_x(b.rt().view(), own.x)) + " " +
                std::to_string(f.raw_y(b.rt().view(), own.y)) + "\nframes 1\n";
    }
    b.s.run(script + "release\nframes 1");
    ASSERT_EQ(last.death, 1);
    ASSERT_TRUE(b.rt().exists<battle_death>());
    EXPECT_EQ(b.name(b.ctr()->opparmyID), "1:2");
    const image_id frame = b.rt().image("spr_frame");
    bool right_frame = false, stack_in_it = false;
    for (const draw_command& c : b.rt().last_frame().commands()) {
      if (c.what != draw_command::type::image) continue;
      right_frame = right_frame || (c.image == frame && c.x == 320 && c.y == 120);
      stack_in_it =
          stack_in_it || (c.image == last.image.index && c.x == 420 && c.y == 240 && c.xscale == -1.4);
    }
    EXPECT_TRUE(right_frame);
    EXPECT_TRUE(stack_in_it);
  }
}

TEST(battle_magic_test, a_mana_bar_with_no_maximum_is_empty) {
  battle_session b;
  // The bar's share of mana to maximum would be 0 / 0 here, which is not a number and would fail
  // the comparison with 0 below.
  b.h().max_mana = 0;
  b.h().current_mana = 0;
  b.open(with({{1, {peasant, 100}}}), with({{2, {peasant, 100}}}));
  b.frames(1);
  const battle_magic& m = *b.magic();
  int bars = 0;
  for (const draw_command& c : b.rt().last_frame().commands()) {
    // The bar is picked out by its place, 50 below the magic button's origin, and ends 72 to the
    // right of it.
    if (c.what != draw_command::type::bar || c.x != m.x || c.y != m.y + 50) continue;
    ++bars;
    EXPECT_EQ(c.amount, 0);
    EXPECT_EQ(c.x2, m.x + 72);
  }
  EXPECT_EQ(bars, 1);
}

}  // namespace
}  // namespace kingdom
