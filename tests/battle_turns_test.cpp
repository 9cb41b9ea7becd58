#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "battle/battle_damage_blood.hpp"
#include "battle/battle_places.hpp"
#include "battle/menu_bot.hpp"
#include "battle/open_book.hpp"
#include "battle/star.hpp"
#include "battle_session.hpp"
#include "shell/amount_label.hpp"
#include "shell/control.hpp"

namespace kingdom {
namespace {

using testing::army;
using testing::battle_session;
using testing::with;

constexpr int peasant = 1, archer = 4, knight = 5, miner = 8, marksman = 9, troll = 22, boss_witch = 25;

// Where the attack and defend buttons stand in the battle view.
constexpr double attack_x = battle_place::attack_button().x, defense_x = battle_place::defence_button().x,
                 buttons_y = battle_place::attack_button().y;
// The hedge along the battlefield's top edge reaches this far into the view; nothing a player reads stands in
// it.
constexpr double field_top_edge = 20;

TEST(battle_turns_test, the_heros_arrival_opens_the_battle_at_the_views_corner) {
  battle_session b;
  b.s.run("camera 100 50\nscene_tap 500 230");  // party 1: 100 peasants in slot 4, level 1
  ASSERT_TRUE(b.run_until([&] { return b.ctr() != nullptr; }, 200));
  neutral& first = *b.party_number(1);
  EXPECT_EQ(b.ctr()->x, 100);
  EXPECT_EQ(b.ctr()->y, 50);
  EXPECT_EQ(b.rt().view().w, 640);
  EXPECT_EQ(b.rt().fps(), 25);
  EXPECT_EQ(b.ctr()->opponentID, first.ref());
  EXPECT_EQ(b.ctr()->myheroID, b.h().ref());
  EXPECT_EQ(b.ctr()->prize, first.prize);
  EXPECT_EQ(b.ctr()->max_mana, 50);
  EXPECT_EQ(b.ctr()->current_mana, 15);

  b.frames(1);
  // Slot 4 is even: the left column for the player, the right one for the enemy, on the row at y 217.
  ASSERT_TRUE(b.stack(0, 4) && b.stack(1, 4));
  EXPECT_EQ(b.stack(0, 4)->x, 100 + 50);
  EXPECT_EQ(b.stack(1, 4)->x, 100 + 590);
  EXPECT_EQ(b.stack(0, 4)->y, 50 + 217);
  EXPECT_EQ(b.stack(1, 4)->image.xscale, -0.7);
  EXPECT_EQ(b.stack(0, 4)->image.xscale, 0.7);
  EXPECT_EQ(b.rt().find<attack>()->x, 100 + 280);
  EXPECT_EQ(b.rt().find<menu_bot>()->x, 100 + 605);
  EXPECT_EQ(b.rt().find<menu_bot>()->y, 50 + 443);
  EXPECT_EQ(b.magic()->x, 100 + 10);
  EXPECT_EQ(b.magic()->y, 50 + 420);
}

TEST(battle_turns_test, the_turn_table_interleaves_the_sides_slot_by_slot) {
  const struct {
    army mine, enemy;
    const char* table;
    const char* first;
  } cases[] = {
      // The party's slot 2 is lower than the hero's only slot: it acts first.
      {with({{4, {peasant, 100}}}), with({{2, {peasant, 10}}, {4, {peasant, 10}}, {6, {peasant, 10}}}),
       "1:2 0:4 1:4 1:6 0 0 0 0 0 0 0 0 0 0", "1:2"},
      {with({{1, {1, 1}}, {2, {1, 1}}, {3, {1, 1}}, {4, {1, 1}}, {5, {1, 1}}, {6, {1, 1}}, {7, {1, 1}}}),
       with({{1, {2, 1}}, {2, {2, 1}}, {3, {2, 1}}, {4, {2, 1}}, {5, {2, 1}}, {6, {2, 1}}, {7, {2, 1}}}),
       "0:1 1:1 0:2 1:2 0:3 1:3 0:4 1:4 0:5 1:5 0:6 1:6 0:7 1:7", "0:1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    battle_session b;
    b.open(c.mine, c.enemy);
    EXPECT_EQ(b.turn_table(), c.table);
    EXPECT_EQ(b.name(b.ctr()->active_army), c.first);
    EXPECT_EQ(b.ctr()->active_army_counter, 2);
    EXPECT_EQ(b.ctr()->loop_done, 1);
  }
}

TEST(battle_turns_test, an_empty_entry_costs_one_frame_before_the_next_stack_acts) {
  battle_session b;
  b.open(with({{1, {boss_witch, 100}}}), with({{7, {troll, 100}}}));
  ASSERT_EQ(b.turn_table(), "0:1 1:7 0 0 0 0 0 0 0 0 0 0 0 0");
  b.tap(defense_x, buttons_y);
  ASSERT_TRUE(b.run_until([&] { return b.name(b.ctr()->active_army) == "1:7"; }));
  // The enemy strikes. The frame that ends its exchange already passes entry 3 in its drawing; entries 4
  // to 14 take one frame each, and the next frame takes entry 1 again: twelve frames for twelve empty
  // entries.
  ASSERT_TRUE(b.run_until([&] { return !b.ctr()->active_army; }));
  int frames_without_a_stack = 1;
  while (frames_without_a_stack < 20) {
    b.frames(1);
    if (b.ctr()->active_army) break;
    ++frames_without_a_stack;
  }
  EXPECT_EQ(frames_without_a_stack, 12);
  EXPECT_EQ(b.name(b.ctr()->active_army), "0:1");
}

TEST(battle_turns_test, the_enemy_strikes_on_the_first_frame_past_a_second_of_the_clock) {
  battle_session b;
  b.open(with({{2, {boss_witch, 100}}}), with({{1, {miner, 100}}}));
  ASSERT_EQ(b.name(b.ctr()->active_army), "1:1");
  b.frames(1);  // the step of this frame starts the enemy's turn
  const std::int64_t the_time = b.ctr()->the_time;
  EXPECT_EQ(b.name(b.ctr()->opparmyID), "0:2");
  // The clock that the coming frame reads, of the last frame without the blow and of the first with it.
  std::int64_t quiet = 0, strike = 0;
  for (int frame = 0; frame < 100 && strike == 0; ++frame) {
    const std::int64_t now = b.rt().now_ms();
    b.frames(1);
    (b.rt().exists<battle_anim>() ? strike : quiet) = now;
  }
  EXPECT_EQ(quiet, the_time) << "a frame exactly 1000 ms on does not strike yet";
  EXPECT_EQ(strike, the_time + 40);
  EXPECT_EQ(b.rt().info(b.rt().find<battle_anim>()->image.index).name, "spr_attack_anim");
  EXPECT_EQ(b.rt().find<battle_anim>()->x, 320);
}

TEST(battle_turns_test, during_the_enemys_turn_the_buttons_are_hidden_and_no_tap_chooses_a_target) {
  battle_session b;
  b.open(with({{2, {boss_witch, 100}}, {4, {peasant, 100}}}), with({{1, {troll, 100}}}));
  b.frames(1);
  const std::string drawn = b.name(b.ctr()->opparmyID);
  EXPECT_TRUE(drawn == "0:2" || drawn == "0:4") << drawn;
  EXPECT_EQ(b.ctr()->mouse_on, 0);
  EXPECT_EQ(b.magic()->spell_active, -1);
  EXPECT_FALSE(b.rt().find<attack>()->visible);
  EXPECT_FALSE(b.rt().find<defense>()->visible);
  EXPECT_FALSE(b.rt().find<star>()->visible);
  EXPECT_EQ(b.rt().find<attack>()->click_once, 0);
  // The acting enemy in the right frame, mirrored; its target in the left one, never mirrored.
  double right_scale = 0, left_scale = 0;
  for (const draw_command& c : b.rt().last_frame().commands()) {
    if (c.what != draw_command::type::image || c.y != 240) continue;
    if (c.x == 420) right_scale = c.xscale;
    if (c.x == 220) left_scale = c.xscale;
  }
  EXPECT_EQ(right_scale, -1.4);
  EXPECT_EQ(left_scale, 1.4);
  b.tap(*b.stack(1, 1));
  b.tap(*b.stack(0, drawn == "0:2" ? 4 : 2));
  EXPECT_EQ(b.name(b.ctr()->opparmyID), drawn);
  EXPECT_EQ(b.rt().count<battle_anim>(), 0);
}

TEST(battle_turns_test, a_tap_on_the_players_own_stack_drops_the_chosen_target) {
  battle_session b;
  b.open(with({{1, {peasant, 100}}, {3, {peasant, 100}}}), with({{2, {peasant, 100}}}));
  b.tap(*b.stack(1, 2));
  EXPECT_EQ(b.name(b.ctr()->opparmyID), "1:2");
  b.tap(*b.stack(0, 3));
  EXPECT_EQ(b.name(b.ctr()->opparmyID), "0");
  // A release on attack with no target starts nothing.
  b.tap(attack_x, buttons_y);
  EXPECT_EQ(b.rt().count<battle_anim>(), 0);
  EXPECT_EQ(b.rt().find<attack>()->click_once, 1);
}

// Every blood effect of an exchange: where it landed and both stacks as it began.
struct hit_seen {
  double x;
  std::string striker_image;
  double striker_speed;
  double mine, theirs;
};

std::vector<hit_seen> play_exchange(battle_session& b, int my_slot, int their_slot) {
  std::vector<hit_seen> hits;
  std::vector<entity_id> seen;
  b.tap(*b.stack(1, their_slot));
  b.tap(attack_x, buttons_y);
  b.run_until([&] {
    for (const battle_damage_blood& blood : b.rt().all<battle_damage_blood>()) {
      if (std::find(seen.begin(), seen.end(), blood.id()) != seen.end()) continue;
      seen.push_back(blood.id());
      const army_in_battle& striker = *b.stack(blood.x > 320 ? 0 : 1, blood.x > 320 ? my_slot : their_slot);
      hits.push_back({blood.x, b.rt().info(striker.image.index).name, striker.image.speed,
                      b.stack(0, my_slot)->amout_of_army, b.stack(1, their_slot)->amout_of_army});
    }
    return !b.rt().exists<battle_anim>() && !b.rt().exists<battle_damage_blood>() &&
           !b.rt().exists<battle_death>();
  });
  return hits;
}

TEST(battle_turns_test, a_melee_exchange_shows_two_hits_and_a_ranged_one_a_single_hit) {
  {
    SCOPED_TRACE("melee");
    battle_session b;
    b.open(with({{1, {peasant, 100}}}), with({{2, {miner, 100}}}));
    const std::vector<hit_seen> hits = play_exchange(b, 1, 2);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].x, 420);
    EXPECT_EQ(hits[0].striker_image, "spr_peasant_atk");
    EXPECT_EQ(hits[0].striker_speed, 0.5);
    // The exchange was computed at once: both bars show their losses from the first hit.
    EXPECT_LT(hits[0].mine, 100);
    EXPECT_LT(hits[0].theirs, 100);
    EXPECT_EQ(hits[1].x, 220);
    EXPECT_EQ(hits[1].striker_image, "spr_miner") << "units from 8 on animate their own image";
    EXPECT_EQ(hits[1].striker_speed, 0.5);
    EXPECT_EQ(b.rt().info(b.stack(0, 1)->image.index).name, "spr_peasant");
    EXPECT_EQ(b.stack(0, 1)->image.speed, 0);
    EXPECT_EQ(b.stack(0, 1)->image.frame, 0);
    EXPECT_EQ(b.name(b.ctr()->active_army), "1:2") << "end_turn handed the turn to the next entry";
  }
  {
    SCOPED_TRACE("ranged");
    battle_session b;
    b.open(with({{1, {archer, 100}}}), with({{2, {miner, 100}}}));
    EXPECT_EQ(b.rt().info(b.rt().find<attack>()->image.index).name, "spr_attack_arrow");
    const std::vector<hit_seen> hits = play_exchange(b, 1, 2);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].x, 420);
    EXPECT_EQ(hits[0].striker_image, "spr_archer_atk");
    EXPECT_EQ(hits[0].mine, 100);
  }
}

TEST(battle_turns_test, a_defence_doubles_army_def_until_the_stack_acts_again) {
  battle_session b;
  b.open(with({{1, {knight, 100}}}), with({{2, {archer, 100}}}));
  b.tap(defense_x, buttons_y);
  ASSERT_EQ(b.rt().count<battle_anim>(), 1);
  EXPECT_EQ(b.rt().find<battle_anim>()->x, 220);
  EXPECT_EQ(b.magic()->spell_active, -1);
  ASSERT_TRUE(b.run_until([&] { return b.name(b.ctr()->active_army) == "1:2"; }));
  EXPECT_EQ(b.stack(0, 1)->army_def, 56);
  ASSERT_TRUE(b.until_players_turn());
  ASSERT_FALSE(b.banner());
  EXPECT_EQ(b.stack(0, 1)->army_def, 56) << "the enemy's arrows met the doubled defence";
  b.tap(*b.stack(1, 2));
  b.tap(attack_x, buttons_y);
  EXPECT_EQ(b.stack(0, 1)->army_def, 28);
}

TEST(battle_turns_test, a_killed_target_becomes_a_tomb_and_the_last_death_shows_the_banner) {
  battle_session b;
  // A lone marksman shoots: the archers never answer it, so it lives to be the last.
  b.open(with({{1, {archer, 100}}}), with({{2, {peasant, 1}}, {4, {marksman, 1}}}));
  play_exchange(b, 1, 2);
  EXPECT_EQ(b.rt().info(b.stack(1, 2)->image.index).name, "spr_tomb");
  ASSERT_FALSE(b.banner());
  EXPECT_EQ(b.turn_table(), "0:1 0 1:4 0 0 0 0 0 0 0 0 0 0 0");
  EXPECT_EQ(b.name(b.ctr()->active_army), "0") << "the dead stack's entry takes its frame";
  b.frames(1);
  EXPECT_EQ(b.name(b.ctr()->active_army), "1:4");

  ASSERT_TRUE(b.until_players_turn());
  ASSERT_FALSE(b.banner());
  b.tap(*b.stack(1, 2));
  EXPECT_EQ(b.name(b.ctr()->opparmyID), "0") << "a tomb is never a target";
  play_exchange(b, 1, 4);
  EXPECT_EQ(b.rt().info(b.stack(1, 4)->image.index).name, "spr_tomb");
  ASSERT_TRUE(b.banner());
  EXPECT_TRUE(b.banner()->visible);
  EXPECT_EQ(b.banner()->outcome, battle_end::victory);
  EXPECT_EQ(b.name(b.ctr()->active_army), "-1");
  EXPECT_EQ(b.ctr()->active_army_counter, 0);
  EXPECT_FALSE(b.rt().exists<menu_bot>());
  EXPECT_FALSE(b.rt().exists<attack>());
  EXPECT_FALSE(b.rt().exists<defense>());
  EXPECT_FALSE(b.rt().exists<star>());
}

TEST(battle_turns_test, a_side_without_stacks_at_set_up_ends_the_battle_at_once) {
  const struct {
    army mine, enemy;
    int outcome;
  } cases[] = {
      {army{}, with({{4, {peasant, 100}}}), battle_end::defeat},
      {with({{4, {peasant, 100}}}), army{}, battle_end::victory},
      {army{}, army{}, battle_end::defeat},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.outcome);
    battle_session b;
    b.open(c.mine, c.enemy);
    ASSERT_TRUE(b.banner());
    EXPECT_EQ(b.banner()->outcome, c.outcome);
    EXPECT_TRUE(b.banner()->visible);
    EXPECT_EQ(b.name(b.ctr()->active_army), "-1");
    EXPECT_FALSE(b.rt().exists<menu_bot>());
    b.frames(5);
    EXPECT_EQ(b.rt().count<battle_end>(), 1);
  }
}

TEST(battle_turns_test, an_enemy_turn_without_a_player_stack_in_the_table_is_lost_at_once) {
  battle_session b;
  b.open(with({{1, {peasant, 100}}}), with({{2, {peasant, 100}}}));
  // A damaged army: the counters say the player has a stack, the table holds none.
  b.ctr()->active_army_table[1] = {};
  b.tap(defense_x, buttons_y);
  ASSERT_TRUE(b.run_until([&] { return b.banner() != nullptr; }, 100));
  EXPECT_EQ(b.banner()->outcome, battle_end::defeat);
  EXPECT_TRUE(b.banner()->visible);
  EXPECT_EQ(b.name(b.ctr()->active_army), "-1");
  EXPECT_EQ(b.rt().count<battle_anim>(), 0);
}

TEST(battle_turns_test, the_battle_stops_a_gliding_camera_and_restores_the_map_at_its_end) {
  battle_session b;
  b.s.run("camera 200 100");
  control& c = *b.rt().find<control>();
  c.momentum = c.momentum2 = 20;
  c.scrolldir = c.scrolldir2 = 1;
  b.open(with({{1, {peasant, 100}}}), with({{2, {peasant, 100}}}));
  EXPECT_EQ(c.momentum, 0);
  EXPECT_EQ(c.momentum2, 0);
  b.frames(5);
  EXPECT_EQ(b.rt().view().x, 200);
  EXPECT_EQ(b.rt().view().y, 100);
  EXPECT_EQ(b.rt().fps(), 25);
  b.rt().destroy(*b.ctr());
  EXPECT_EQ(b.rt().fps(), 30);
  EXPECT_EQ(b.rt().view().w, 1280);
  EXPECT_EQ(b.rt().view().h, 720);
}

}  // namespace
}  // namespace kingdom

namespace kingdom {
namespace {

using testing::battle_session;
using testing::with;

// Between turns (empty entries passing) and in the first frame of an enemy's turn the buttons still stand
// shown and clickable, but no stack of the player has the turn: they must start nothing, or the player
// could make an enemy defend or cut its turn off before it strikes.
TEST(battle_turns_test, the_buttons_act_only_on_a_turn_of_the_players_side) {
  battle_session b;
  // A press and its release in one frame, so that the release lands in the very next frame.
  auto click = [&b](double x, double y) {
    b.s.run("scene_press " + std::to_string(x) + " " + std::to_string(y) + "\nrelease\nframes 1");
  };
  b.open(with({{2, {1, 100}}}), with({{1, {1, 100}}}));
  ASSERT_EQ(b.name(b.ctr()->active_army), "1:1");  // the enemy's slot 1 was taken in the first drawing
  army_in_battle* enemy = b.stack(1, 1);
  const double enemy_def = enemy->army_def;
  click(160, 340);  // defence, in the enemy turn's first frame
  EXPECT_FALSE(b.rt().exists<battle_anim>());
  ASSERT_TRUE(b.run_until([&] { return b.h().slot_army_amount[2] < 100; }));  // its strike still lands
  EXPECT_EQ(enemy->army_def, enemy_def);

  ASSERT_TRUE(b.until_players_turn());
  click(160, 340);  // the hero's stack defends; then the twelve empty entries pass
  ASSERT_TRUE(b.run_until([&] { return b.ctr()->active_army == entity_ref{}; }));
  const int hero_before = b.h().slot_army_amount[2];
  click(160, 340);
  EXPECT_FALSE(b.rt().exists<battle_anim>());
  click(10 + 36, 420 + 24);  // the magic button
  EXPECT_FALSE(b.rt().exists<open_book>());
  b.s.run("scene_press 605 443\nframes 1\nrelease\nframes 1");  // the retreat
  ASSERT_TRUE(b.rt().exists<battle_ctr>());
  ASSERT_TRUE(
      b.run_until([&] { return b.h().slot_army_amount[2] < hero_before; }));  // the enemy strikes again
}

}  // namespace
}  // namespace kingdom

namespace kingdom {
namespace {

TEST(battle_turns_test, the_acting_stack_stands_on_a_ring_and_every_living_stack_shows_its_amount) {
  battle_session b;
  b.open(with({{1, {knight, 100}}, {3, {peasant, 45}}}), with({{2, {troll, 100}}}));
  const image_id ring = b.rt().image("spr_turn_marker");
  int player_turns = 0, enemy_turns = 0;
  for (int frame = 0; frame < 400 && b.ctr() && b.ctr()->active_army != battle_over; ++frame) {
    b.frames(1);
    if (!b.ctr()) break;
    std::vector<const draw_command*> rings;
    for (const draw_command& c : b.rt().last_frame().commands())
      if (c.image == ring) rings.push_back(&c);
    const army_in_battle* acting = b.active();
    ASSERT_EQ(rings.size(), acting ? 1u : 0u) << "frame " << frame;
    if (acting) {
      EXPECT_EQ(rings[0]->x, acting->x);
      EXPECT_EQ(rings[0]->y, acting->y);
      ++(acting->im_enemy ? enemy_turns : player_turns);
    }
    // Each living stack's amount stands over its bar, or beside the figure in the top row, and whole
    // inside the view.
    const view_state& v = b.rt().view();
    for (const army_in_battle& a : b.rt().all<army_in_battle>()) {
      int shown = 0;
      for (const draw_command& c : b.rt().last_frame().commands()) {
        if (c.what != draw_command::type::text || std::abs(c.x - a.x) > 40 || std::abs(c.y - a.y) > 60 ||
            b.rt().last_frame().text_of(c) != std::to_string(static_cast<int>(a.amout_of_army)))
          continue;
        ++shown;
        const double height = amount_label_height(b.rt());
        const double top = c.style.v == valign::bottom   ? c.y - height
                           : c.style.v == valign::middle ? c.y - height / 2
                                                         : c.y;
        EXPECT_GE(top, v.y) << b.name(a.ref()) << " frame " << frame;
      }
      EXPECT_EQ(shown, a.amout_of_army > 0 && a.death == 0 ? 1 : 0) << b.name(a.ref()) << " frame " << frame;
      // Its bar, the one within a figure's reach, stands below the hedge along the field's top edge.
      int bars = 0;
      for (const draw_command& c : b.rt().last_frame().commands()) {
        if (c.what != draw_command::type::bar || std::abs(c.x - a.x) > 80 || std::abs(c.y - a.y) > 50)
          continue;
        ++bars;
        EXPECT_GE(std::min(c.y, c.y2), v.y + field_top_edge) << b.name(a.ref()) << " frame " << frame;
      }
      EXPECT_GE(bars, 1) << b.name(a.ref()) << " frame " << frame;
    }
    // The player's stacks attack the trolls whenever it is their turn, until the battle is decided.
    if (acting && acting->im_enemy == 0 && b.ctr()->mouse_on == 1 && b.rt().find<attack>()->visible) {
      b.tap(*b.stack(1, 2));
      b.tap(attack_x, buttons_y);
    }
  }
  EXPECT_GT(player_turns, 0);
  EXPECT_GT(enemy_turns, 0);
}

}  // namespace
}  // namespace kingdom
