#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "battle/army_fight.hpp"
#include "battle/battle_death.hpp"
#include "battle/battle_places.hpp"
#include "battle/menu_bot.hpp"
#include "battle/open_book.hpp"
#include "battle/spell.hpp"
#include "battle_session.hpp"
#include "platform/storage/ini_file_storage.hpp"
#include "save/save_format.hpp"
#include "services/add_hooks.hpp"
#include "shell/message.hpp"
#include "shell/tap_to_continue.hpp"
#include "world/castle.hpp"

namespace kingdom {
namespace {

using testing::battle_session;
using testing::with;

constexpr int peasant = 1, archer = 4, troll = 22;
constexpr double attack_x = battle_place::attack_button().x, buttons_y = battle_place::attack_button().y,
                 retreat_x = battle_place::retreat_button().x, retreat_y = battle_place::retreat_button().y;
constexpr double magic_x = 46, magic_y = 444, ice_x = battle_place::spell_icon(1).x,
                 ice_y = battle_place::spell_icon(1).y;

// The saved file's text, "" when there is none.
std::string saved_text(const battle_session& b) {
  std::ifstream in(b.s.save_folder() + "/qor.dat", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}
// The game the saved file holds.
saved_game saved_file(const battle_session& b) {
  ini_file_storage store(b.s.save_folder());
  store.open(save_format::file_name);
  saved_game game = save_format::read_game(store);
  store.close();
  return game;
}
long long saved_gold(const battle_session& b) {
  return saved_file(b).gold;
}
const local_adverts::banner_place* advert(battle_session& b) {
  const auto& place = b.s.game().adverts().banner();
  return place ? &*place : nullptr;
}

// The hero's hundred archers shoot the party's lone peasant: the banner stands once its death has played.
neutral& win(battle_session& b, int prize, int rebels = 0) {
  // The returned party is destroyed when the banner is released, so a caller that asks about it
  // later takes its ref() at once.
  neutral& party = b.open(with({{1, {archer, 100}}}), with({{2, {peasant, 1}}}), prize, rebels);
  b.tap(*b.stack(1, 2));
  b.tap(attack_x, buttons_y);
  EXPECT_TRUE(b.run_until([&] { return b.banner() && b.banner()->visible; }));
  return party;
}

TEST(battle_end_test, a_victory_pays_the_prize_raises_the_level_and_counts_up_in_fifty_frames) {
  battle_session b;
  b.player().gold[1] = 1000;
  const entity_ref party = win(b, 600).ref();
  EXPECT_EQ(b.banner()->outcome, battle_end::victory);
  EXPECT_EQ(saved_gold(b), 1000) << "the banner keeps the game as the battle began until it is released";

  // The level-up toast stands 120 px below the centre and comes back whenever the last one has faded.
  std::set<entity_id> toasts;
  for (int frame = 0; frame < 120; ++frame) {
    b.frames(1);
    for (const message& m : b.rt().all<message>()) {
      EXPECT_EQ(m.image_name, "spr_level_up");
      EXPECT_EQ(m.y, 240 + 120);
      toasts.insert(m.id());
    }
  }
  EXPECT_GE(toasts.size(), 2u);
  EXPECT_EQ(b.player().gold[1], 1000) << "nothing is paid before the release";

  b.tap(100, 100);
  EXPECT_EQ(b.player().gold[1], 1600);
  EXPECT_EQ(b.player().level, 2);
  EXPECT_FALSE(b.rt().get<neutral>(party));
  EXPECT_FALSE(b.banner());
  EXPECT_FALSE(b.rt().exists<message>());
  EXPECT_EQ(saved_gold(b), 1600);
  EXPECT_EQ(saved_file(b).level, 2);
  EXPECT_EQ(b.h().current_mana, 15);
  ASSERT_TRUE(b.ctr()) << "the battle view stays behind the count-up";
  const battle_sum& sum = *b.rt().find<battle_sum>();
  // The release's own frame drew 1000 and stepped once; 600 / 50 = 12 a frame, 50 frames in all.
  EXPECT_EQ(sum.count_prize, 1012);
  b.frames(48);
  EXPECT_EQ(sum.count_prize, 1588);
  b.frames(1);
  EXPECT_EQ(sum.count_prize, 1600);
  b.frames(10);
  EXPECT_EQ(sum.count_prize, 1600);

  b.tap(320, 240);
  EXPECT_FALSE(b.ctr());
  EXPECT_FALSE(b.rt().exists<battle_sum>());
  EXPECT_EQ(b.rt().fps(), 30);
  EXPECT_EQ(b.rt().view().w, 1280);
  EXPECT_EQ(b.rt().view().h, 720);
  ASSERT_TRUE(advert(b));
  EXPECT_EQ(advert(b)->y, 720 - 80);
}

// How often the frame just drawn says "tap to continue", and whether each time it stands clear of the
// picture of `what` (the banner or the plaque it goes with).
struct hint_seen {
  int times = 0;
  bool clear = true;
};
hint_seen tap_hint(battle_session& b, const entity* what) {
  hint_seen seen;
  const draw_list& d = b.rt().last_frame();
  for (const draw_command& c : d.commands()) {
    if (c.what != draw_command::type::text ||
        (d.text_of(c) != tap_to_continue && d.text_of(c) != tap_to_continue_narrow))
      continue;
    ++seen.times;
    const double half_h = font_size(c.face) * c.style.scale / 2;
    if (what && c.y + half_h > what->bounds().top && c.y - half_h < what->bounds().bottom &&
        std::abs(c.x - what->x) < what->bounds().right - what->x)
      seen.clear = false;
  }
  return seen;
}

// A screen that waits for any tap says so: the victory and defeat banners once they stand (not while the
// last blows play under them) and the prize count-up, each with the words clear of its picture.
TEST(battle_end_test, the_banners_and_the_count_up_say_tap_to_continue) {
  for (const bool won : {true, false}) {
    SCOPED_TRACE(won ? "victory" : "defeat");
    battle_session b;
    if (won) {
      b.open(with({{1, {archer, 100}}}), with({{2, {peasant, 1}}}));
      b.tap(*b.stack(1, 2));
      b.tap(attack_x, buttons_y);
    } else {
      b.open(with({{2, {peasant, 1}}}), with({{1, {troll, 100}}}));
    }
    ASSERT_TRUE(b.run_until([&] { return b.banner() != nullptr; }));
    if (!b.banner()->visible) {
      EXPECT_EQ(tap_hint(b, nullptr).times, 0) << "the banner is not up yet";
    }
    ASSERT_TRUE(b.run_until([&] { return b.banner() && b.banner()->visible; }));
    b.frames(1);
    hint_seen seen = tap_hint(b, b.banner());
    EXPECT_EQ(seen.times, 1);
    EXPECT_TRUE(seen.clear);
    b.tap(320, 240);
    if (!won) {
      EXPECT_EQ(tap_hint(b, nullptr).times, 0) << "the map says nothing of it";
      continue;
    }
    const battle_sum* plaque = b.rt().find<battle_sum>();
    ASSERT_TRUE(plaque);
    b.frames(1);
    seen = tap_hint(b, plaque);
    EXPECT_EQ(seen.times, 1);
    EXPECT_TRUE(seen.clear);
    // A bottom banner, as the tutorial's end places one under the count-up, leaves the words in sight: a
    // phone's, 840 px wide at a density of 2.625, reaches past the view's middle.
    b.s.game().adverts().set_density(2.625);
    advert_banner_bottom(b.rt());
    b.frames(1);
    const rect ad = advert_banner_in_view(b.rt());
    ASSERT_FALSE(ad.empty());
    const draw_list& d = b.rt().last_frame();
    int hints = 0;
    for (const draw_command& c : d.commands()) {
      if (c.what != draw_command::type::text) continue;
      const std::string_view words = d.text_of(c);
      if (words != tap_to_continue && words != tap_to_continue_narrow) continue;
      ++hints;
      // Letters of these fonts are at most 0.7 of their size wide; "#" starts a new line.
      const std::size_t lines = words == tap_to_continue ? 1 : 2;
      const std::size_t longest =
          words == tap_to_continue ? words.size() : words.size() - words.find('#') - 1;
      const double size = font_size(c.face) * c.style.scale;
      const double half_w = 0.7 * size * static_cast<double>(longest) / 2;
      const double half_h = size * static_cast<double>(lines) * 1.17 / 2;
      const rect box{c.x - half_w, c.y - half_h, c.x + half_w, c.y + half_h};
      EXPECT_FALSE(ad.overlaps(box)) << "the words at " << c.x << ", " << c.y << " lie under the banner";
      const view_state& v = b.rt().view();
      EXPECT_TRUE(box.left >= v.x && box.right <= v.x + v.w) << "the words at " << c.x << " leave the view";
    }
    EXPECT_EQ(hints, 1);
    b.tap(320, 240);
    EXPECT_FALSE(b.rt().exists<battle_sum>());
    EXPECT_EQ(tap_hint(b, nullptr).times, 0);
  }
}

// 530 / 50 is 10.6 a frame, not a whole number, so this prize shows whether the count still ends
// exactly on 7 + 530 = 537.
TEST(battle_end_test, the_count_up_never_passes_the_new_gold) {
  battle_session b;
  b.player().gold[1] = 7;
  win(b, 530);
  b.tap(100, 100);
  const battle_sum& sum = *b.rt().find<battle_sum>();
  // Starts at 1 because the frame of the release has already made the first step.
  int frames = 1;
  for (; frames < 60 && sum.count_prize != 537; ++frames) {
    b.frames(1);
    ASSERT_LE(sum.count_prize, 537);
  }
  // A count that never reached 537 would leave the loop with 60 and fail here; 51 allows one frame
  // beyond the usual fifty.
  EXPECT_LE(frames, 51);
  b.frames(5);
  EXPECT_EQ(sum.count_prize, 537);
}

TEST(battle_end_test, beating_rebels_pays_the_hunts_prize_without_a_level_or_a_toast) {
  battle_session b;
  const entity_ref party = win(b, 1000, 1).ref();
  b.frames(60);
  EXPECT_FALSE(b.rt().exists<message>());
  b.tap(100, 100);
  EXPECT_EQ(b.player().gold[1], 1800 + 1000);
  EXPECT_EQ(b.player().level, 1);
  EXPECT_FALSE(b.rt().get<neutral>(party));
  EXPECT_EQ(saved_gold(b), 1800 + 1000);
  EXPECT_EQ(saved_file(b).level, 1);
}

TEST(battle_end_test, a_defeat_leaves_a_fresh_hero_at_the_castle_and_the_winners_on_the_map) {
  battle_session b;
  const entity_ref old_hero = b.h().ref();
  // The trolls shoot first; one peasant cannot live through it.
  neutral& party = b.open(with({{2, {peasant, 1}}}), with({{1, {troll, 100}}}));
  b.h().current_mana = 3;
  ASSERT_TRUE(b.run_until([&] { return b.banner() && b.banner()->visible; }));
  EXPECT_EQ(b.banner()->outcome, battle_end::defeat);
  b.tap(100, 100);
  EXPECT_FALSE(b.rt().get<hero>(old_hero));
  const castle& home = *b.rt().find<castle>();
  EXPECT_EQ(b.h().x, home.x + 300);
  EXPECT_EQ(b.h().y, home.y + 300);
  EXPECT_EQ(b.h().slot_army_id[4], 1);
  EXPECT_EQ(b.h().slot_army_amount[4], 100);
  EXPECT_EQ(b.h().current_mana, 15);
  ASSERT_TRUE(b.rt().get<neutral>(party.ref()));
  EXPECT_EQ(party.slot_army_amount[1], 100);
  EXPECT_EQ(b.player().gold[1], 1800);
  EXPECT_EQ(b.player().level, 1);
  EXPECT_EQ(saved_file(b).slot_army_id, b.h().slot_army_id) << "the file holds the fresh hero";
  EXPECT_EQ(saved_file(b).slot_army_amount, b.h().slot_army_amount);
  EXPECT_FALSE(b.ctr());
  EXPECT_FALSE(b.banner());
  EXPECT_FALSE(b.rt().exists<army_in_battle>());
  EXPECT_EQ(b.rt().fps(), 30);
  EXPECT_EQ(b.rt().view().w, 1280);
  ASSERT_TRUE(advert(b));
  EXPECT_EQ(advert(b)->y, 720 - 100);
}

// Wherever the battle was lost, the map comes back showing the fresh hero at the castle, and the next drag
// starts from there rather than gliding on.
TEST(battle_end_test, after_a_defeat_the_map_shows_the_fresh_hero_at_the_castle) {
  battle_session b;
  const double far_x = b.rt().scene_w() - 1280, far_y = b.rt().scene_h() - 720;
  b.s.run("camera " + std::to_string(far_x) + " " + std::to_string(far_y) + "\nframes 1");
  b.open(with({{2, {peasant, 1}}}), with({{1, {troll, 100}}}));
  ASSERT_EQ(b.rt().view().x, far_x) << "the battle opens where the view stands";
  ASSERT_TRUE(b.run_until([&] { return b.banner() && b.banner()->visible; }));
  b.tap(far_x + 100, far_y + 100);
  ASSERT_FALSE(b.ctr());
  const view_state& v = b.rt().view();
  const hero& fresh = b.h();
  EXPECT_TRUE(v.x <= fresh.x && fresh.x <= v.x + v.w && v.y <= fresh.y && fresh.y <= v.y + v.h)
      << "the view at " << v.x << ", " << v.y << " shows no hero at " << fresh.x << ", " << fresh.y;
  // Held inside the scene: the castle stands at the world's origin.
  EXPECT_EQ(v.x, 0);
  EXPECT_EQ(v.y, 0);
}

TEST(battle_end_test, a_retreat_pays_nothing_saves_nothing_and_makes_the_party_an_obstacle_again) {
  for (int rebels : {0, 1}) {
    SCOPED_TRACE(rebels);
    battle_session b;
    neutral& party = b.open(with({{1, {peasant, 100}}}), with({{2, {peasant, 100}}}), 600, rebels);
    const entity_ref party_ref = party.ref();
    const std::string saved_at_start = saved_text(b);
    EXPECT_FALSE(saved_at_start.empty()) << "the game is saved as the battle starts";
    b.tap(*b.stack(1, 2));
    b.tap(attack_x, buttons_y);
    ASSERT_TRUE(b.until_chain_over());
    ASSERT_TRUE(b.until_players_turn());
    const int losses_left = party.slot_army_amount[2];
    EXPECT_LT(losses_left, 100);
    b.ctr()->current_mana = 4;
    b.tap(magic_x, magic_y);  // the book is open: the retreat takes it too
    ASSERT_TRUE(b.rt().exists<open_book>());

    b.tap(retreat_x, retreat_y);
    EXPECT_FALSE(b.ctr());
    for (bool left :
         {b.rt().exists<army_in_battle>(), b.rt().exists<battle_magic>(), b.rt().exists<open_book>(),
          b.rt().exists<spell>(), b.rt().exists<menu_bot>(), b.rt().exists<attack>()})
      EXPECT_FALSE(left);
    EXPECT_EQ(b.h().current_mana, 4);
    EXPECT_EQ(b.player().gold[1], 1800);
    EXPECT_EQ(b.player().level, 1);
    EXPECT_EQ(saved_text(b), saved_at_start) << "a retreat saves nothing";
    EXPECT_EQ(b.rt().fps(), 30);
    EXPECT_EQ(b.rt().view().w, 1280);
    ASSERT_TRUE(advert(b));
    EXPECT_EQ(advert(b)->y, 720 - 80);
    if (rebels == 1) {
      EXPECT_FALSE(b.rt().get<neutral>(party_ref));
    } else {
      ASSERT_TRUE(b.rt().get<neutral>(party_ref));
      EXPECT_TRUE(party.solid);
      EXPECT_EQ(party.slot_army_amount[2], losses_left);
    }
  }
}

TEST(battle_end_test, no_retreat_during_the_enemys_turn_or_once_the_banner_exists) {
  {
    SCOPED_TRACE("enemy's turn");
    battle_session b;
    // The trolls move first, so after one frame the turn is still the enemy's and the tap must do
    // nothing.
    b.open(with({{2, {peasant, 100}}}), with({{1, {troll, 100}}}));
    b.frames(1);
    b.tap(retreat_x, retreat_y);
    EXPECT_TRUE(b.ctr());
  }
  {
    SCOPED_TRACE("a spell killed the last enemy stack");
    battle_session b;
    b.open(with({{1, {peasant, 100}}}), with({{2, {peasant, 1}}}));
    // The order matters: the book must be open before ice can be picked, and the spell then goes
    // to the stack that is tapped.
    b.tap(magic_x, magic_y);
    b.tap(ice_x, ice_y);
    b.tap(*b.stack(1, 2));
    ASSERT_TRUE(b.banner());
    ASSERT_TRUE(b.rt().exists<battle_death>());
    EXPECT_EQ(b.rt().find<defense>()->click_once, 1);
    b.tap(retreat_x, retreat_y);
    EXPECT_TRUE(b.ctr());
    EXPECT_TRUE(b.banner());
    // The death shows the banner while the spell still plays: releases are ignored until it ends.
    ASSERT_TRUE(b.run_until([&] { return b.banner()->visible; }));
    EXPECT_FALSE(b.rt().exists<menu_bot>());
    EXPECT_EQ(b.magic()->spell_active, 2);
    b.tap(100, 100);
    EXPECT_TRUE(b.banner());
    // A visible banner is not enough here. The release counts only when spell_active is back at 0.
    ASSERT_TRUE(b.run_until([&] { return b.magic()->spell_active == 0; }));
    b.tap(100, 100);
    EXPECT_FALSE(b.banner());
    EXPECT_TRUE(b.rt().exists<battle_sum>());
    // The controller outlives the banner during the count-up, so both copies of the mana can be
    // compared.
    EXPECT_EQ(b.ctr()->current_mana, 10);
    EXPECT_EQ(b.h().current_mana, 10);
  }
}

// Hidden while the last effects play, the banner takes no release: a tap then neither closes the battle
// nor skips its banner, and the battle closes only with the banner in sight.
TEST(battle_end_test, the_banner_closes_the_battle_only_once_it_is_shown) {
  const struct {
    const char* road;
    int outcome;
    int held;  // frames each tap is held; 0 is a quick tap
  } roads[] = {{"a defeat, finger taps", battle_end::defeat, 2},
               {"a victory, quick taps", battle_end::victory, 0}};
  for (const auto& road : roads) {
    SCOPED_TRACE(road.road);
    battle_session b;
    b.player().gold[1] = 1000;
    if (road.outcome == battle_end::defeat) {
      b.open(with({{2, {peasant, 1}}}), with({{1, {troll, 100}}}));  // the trolls shoot first
    } else {
      b.open(with({{1, {archer, 100}}}), with({{2, {peasant, 1}}}));
      b.tap(*b.stack(1, 2));
      b.tap(attack_x, buttons_y);
    }
    int hidden_taps = 0;
    ASSERT_TRUE(b.run_until([&] {
      if (b.banner() && !b.banner()->visible) {
        if (road.held == 0) {
          b.quick_tap(100, 100);
        } else {
          b.finger_tap(100, 100, road.held);
        }
        ++hidden_taps;
      }
      return b.banner() && b.banner()->visible;
    }));
    EXPECT_GT(hidden_taps, 2);
    ASSERT_TRUE(b.ctr());
    EXPECT_EQ(b.banner()->outcome, road.outcome);
    EXPECT_FALSE(b.rt().exists<battle_death>());
    EXPECT_EQ(b.player().gold[1], 1000);
    EXPECT_EQ(saved_gold(b), 1000);
    b.frames(1);
    bool drawn = false;
    for (const draw_command& c : b.rt().last_frame().commands())
      drawn = drawn || (c.what == draw_command::type::image && c.image == b.banner()->image.index);
    EXPECT_TRUE(drawn) << "the banner is in sight before a tap closes it";

    b.finger_tap(100, 100, 2);
    EXPECT_FALSE(b.banner());
    EXPECT_EQ(saved_gold(b), road.outcome == battle_end::victory ? 1600 : 1000);
    EXPECT_EQ(b.rt().exists<battle_sum>(), road.outcome == battle_end::victory);
    EXPECT_EQ(b.player().gold[1], road.outcome == battle_end::victory ? 1600 : 1000);
  }
}

// However a battle closes, its animations go with it: none plays on over the map.
TEST(battle_end_test, a_retreat_while_a_spells_death_plays_takes_the_death_along) {
  battle_session b;
  // The second stack keeps the battle undecided after the spell's kill. With the peasant alone a
  // banner would exist and the retreat would be refused.
  b.open(with({{1, {peasant, 100}}}), with({{2, {peasant, 1}}, {4, {peasant, 100}}}));
  b.finger_tap(magic_x, magic_y, 2);
  b.finger_tap(ice_x, ice_y, 2);
  b.quick_tap(b.stack(1, 2)->x, b.stack(1, 2)->y);
  ASSERT_TRUE(b.rt().exists<battle_death>());
  ASSERT_FALSE(b.banner());
  b.finger_tap(retreat_x, retreat_y, 2);
  EXPECT_FALSE(b.ctr());
  EXPECT_FALSE(b.rt().exists<battle_death>());
  EXPECT_FALSE(b.rt().exists<battle_magic>());
  EXPECT_FALSE(b.rt().exists<army_in_battle>());
}

// The guards beneath the road that once paid a prize twice: a stack dies once, a battle is settled once,
// and its one banner pays once, counts one battle for the adverts and makes one count-up.
TEST(battle_end_test, a_battle_is_settled_once_and_pays_its_prize_once) {
  battle_session b;
  b.player().gold[1] = 1000;
  // The test compares with this starting count, so it does not depend on where a session begins.
  const int battles_before = b.player().interstitial_add_loading;
  b.open(with({{1, {peasant, 100}}}), with({{2, {peasant, 1}}, {3, {peasant, 100}}}), 600);
  // Stays valid after the kill: a dead stack remains as an entity with death at 1, which is why a
  // later blow can still reach it.
  army_in_battle& last = *b.stack(1, 2);
  b.ctr()->opponent_army_amount = 1;  // as if slot 3 had fallen already
  army_fight(b.rt(), *b.stack(0, 1), last, fight_ranged);
  ASSERT_EQ(last.death, 1);
  ASSERT_EQ(b.ctr()->opponent_army_amount, 0);
  const double amount = last.amout_of_army;
  army_fight(b.rt(), *b.magic(), last, fight_spell);  // a spell on the stack already killed
  EXPECT_EQ(last.amout_of_army, amount);
  EXPECT_EQ(b.ctr()->opponent_army_amount, 0);
  EXPECT_FALSE(b.rt().exists<battle_death>()) << "no second death";
  // The opposite outcome is passed on purpose: a second decision that got through would show as a
  // defeat, a second banner or another counted battle.
  decide_battle(b.rt(), *b.ctr(), battle_end::defeat);
  EXPECT_EQ(b.rt().count<battle_end>(), 1);
  EXPECT_EQ(b.banner()->outcome, battle_end::victory);
  EXPECT_EQ(b.player().interstitial_add_loading, battles_before + 1);

  // Shows the banner directly, without waiting for any animation.
  b.ctr()->reveal_banner();
  b.quick_tap(100, 100);
  EXPECT_EQ(b.player().gold[1], 1600);
  EXPECT_EQ(b.rt().count<battle_sum>(), 1);
  // The banner is gone by now but the controller is not, so a missing banner must not be taken to
  // mean an undecided battle.
  decide_battle(b.rt(), *b.ctr(), battle_end::victory);  // during the count-up: settled already
  EXPECT_FALSE(b.banner());
  b.frames(60);
  b.quick_tap(320, 240);
  EXPECT_FALSE(b.ctr());
  EXPECT_EQ(b.player().gold[1], 1600);
  EXPECT_EQ(b.player().interstitial_add_loading, battles_before + 1);
}

TEST(battle_end_test, destroying_the_controller_takes_its_banner_along) {
  battle_session b;
  // An enemy without stacks is beaten at once, so the banner exists without a single blow.
  b.open(with({{1, {peasant, 100}}}), testing::army{});
  ASSERT_TRUE(b.banner());
  b.rt().destroy(*b.ctr());
  EXPECT_FALSE(b.banner());
}

}  // namespace
}  // namespace kingdom
