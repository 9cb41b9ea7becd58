/*
 * Plays whole stretches of the game through a test session: scripted taps and frames go in, and
 * the state dump, the live objects, the last drawn frame, the adverts and the analytics are read
 * back. One struct wraps the session and drives battles of one stack a side, waiting for the
 * player's turn and tapping until a result shows. The tests walk a new game to the end of the
 * tutorial, end the tutorial in four ways, and follow the adverts over several battles. Steps
 * within a test share one session, so each relies on the state the earlier ones left.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <string>

#include "battle/army_in_battle.hpp"
#include "battle/attack.hpp"
#include "battle/battle_anim.hpp"
#include "battle/battle_ctr.hpp"
#include "battle/battle_damage_blood.hpp"
#include "battle/battle_death.hpp"
#include "battle/battle_end.hpp"
#include "battle/battle_magic.hpp"
#include "battle/battle_places.hpp"
#include "battle/battle_start.hpp"
#include "battle/battle_sum.hpp"
#include "battle/spell.hpp"
#include "castle/army_screen.hpp"
#include "castle/buy_button.hpp"
#include "castle/castle_ctr.hpp"
#include "castle/castle_ctr_b.hpp"
#include "data/game_data.hpp"
#include "frontend/tutorial.hpp"
#include "platform/storage/ini_file_storage.hpp"
#include "save/load_save.hpp"
#include "save/save_format.hpp"
#include "shell/view_modes.hpp"
#include "test_session.hpp"
#include "world/castle.hpp"
#include "world/hero.hpp"
#include "world/neutral.hpp"

namespace kingdom {
namespace {

// Unit ids, as they go into slot_army_id.
constexpr int peasant = 1, archer = 4, troll = 22;
// In the battle view: the attack button, the retreat button, the magic book and the first spell icon.
constexpr double attack_x = battle_place::attack_button().x, attack_y = battle_place::attack_button().y,
                 retreat_x = battle_place::retreat_button().x, retreat_y = battle_place::retreat_button().y;
// These are offsets from the battle's origin, so a tap has to add ctr()->x and ctr()->y to them.
constexpr double magic_x = 46, magic_y = 444, spell_x = battle_place::spell_icon(1).x,
                 spell_y = battle_place::spell_icon(1).y;

// What a state dump says: the number after `"name": ` inside the sections of `path`, each found within the
// one before; -1 where the innermost section is null.
long long dumped(const std::string& dump, std::initializer_list<const char*> path, const std::string& name) {
  // The search position only moves forward, so the sections of `path` must be given from the
  // outermost inwards. A section that is not found gives -2, which keeps it apart from the -1 of a
  // null one.
  std::size_t at = 0;
  for (const char* section : path) {
    const std::string key = std::string("\"") + section + "\": ";
    at = dump.find(key, at);
    if (at == std::string::npos) return -2;
    at += key.size();
  }
  if (dump.compare(at, 4, "null") == 0) return -1;
  const std::size_t field = dump.find("\"" + name + "\": ", at);
  // The skip of name.size() + 4 covers two quotes, the colon and the space: for "i" it is 5, which
  // lands on the first digit of `"i": 20`. Reading stops at the first character that is not part
  // of a whole number.
  return std::atoll(dump.c_str() + field + name.size() + 4);
}

// Objects are looked up afresh on each call because views, battles and the tutorial come and go
// between frames. A pointer from these helpers should not be kept across a run of the session.
struct game {
  testing::test_session s;
  explicit game(start_mode mode) : s(mode) { s.run("frames 1"); }

  runtime& rt() { return s.rt(); }
  tutorial* t() { return rt().find<tutorial>(); }
  battle_ctr* ctr() { return rt().find<battle_ctr>(); }
  battle_end* banner() { return rt().find<battle_end>(); }
  // Gives -1 once the tutorial is gone, since its section of the dump is then null.
  int step() { return static_cast<int>(dumped(s.dump(), {"tutorial"}, "i")); }
  // Here -1 means that no banner is up, while 0 is a real position: a banner at the very top.
  int advert_y() { return static_cast<int>(dumped(s.dump(), {"ads", "banner"}, "y")); }
  int events() { return static_cast<int>(s.game().analytics().events().size()); }
  // Takes positions in the scene, such as a stack's own x and y. The session's plain "tap" command
  // takes positions on the display instead, which suits the advisor in the view's corner.
  void tap(double x, double y) { s.run("scene_tap " + std::to_string(x) + " " + std::to_string(y)); }

  template <class F>
  bool run_until(F&& done, int limit = 600) {
    // The condition is tested before each frame, so one that already holds costs no frame, and it
    // is tested once more after the last.
    for (int frame = 0; frame < limit && !done(); ++frame) s.run("frames 1");
    return done();
  }
  // The hint of the battle step, from the battle's origin.
  double hint_dx() { return t()->tap_x[20] - ctr()->x; }
  double hint_dy() { return t()->tap_y[20] - ctr()->y; }
  // Whether the hand of the battle step stands on an entity's picture.
  bool hint_on(const entity* e) { return e && e->bounds().contains(t()->tap_x[20], t()->tap_y[20]); }
  // Null when no such spell stands in the scene, which hint_on() turns into false.
  const spell* first_spell() {
    for (const spell& s : rt().all<spell>())
      if (s.spellID == 1) return &s;
    return nullptr;
  }

  // The first enemy stack that is not a tomb, or null when none is left; callers that go on to
  // read its position need one alive.
  army_in_battle* enemy() {
    for (army_in_battle& a : rt().all<army_in_battle>())
      if (a.im_enemy == 1 && !a.is_tomb()) return &a;
    return nullptr;
  }
  // Also true when the battle has closed or its banner exists, so that a wait ends at once instead
  // of using up its frames. Callers therefore have to look at banner() and ctr() before they act
  // on the turn.
  bool players_turn() {
    const army_in_battle* a = ctr() ? rt().get<army_in_battle>(ctr()->active_army) : nullptr;
    const bool chain =
        rt().exists<battle_anim>() || rt().exists<battle_damage_blood>() || rt().exists<battle_death>();
    // While an attack, its damage or a death is still being played, the turn does not count as
    // ours even if the active stack is.
    return !chain && (!ctr() || banner() || (a && a->im_enemy == 0));
  }
  // Attacks on the player's turns until the victory or defeat banner shows. Each of these helpers says
  // what went wrong rather than ending the test, so that its caller never reads a battle that is not there.
  ::testing::AssertionResult fight_to_the_end() {
    // Each round picks an enemy stack with one tap and attacks it with a second. The cap of 60
    // rounds makes a battle that never finishes fail instead of hanging.
    for (int round = 0; round < 60 && !(banner() && banner()->visible); ++round) {
      if (!run_until([&] { return players_turn(); }))
        return ::testing::AssertionFailure() << "no turn of ours";
      // The banner can exist before it is visible; the wait after the loop covers that gap.
      if (banner()) break;
      const army_in_battle* target = enemy();
      if (!target || !ctr()) return ::testing::AssertionFailure() << "no enemy stack to attack";
      tap(target->x, target->y);
      // The attack button's position is counted from the battle's origin, so the battle must still
      // exist after the first tap.
      if (!ctr()) return ::testing::AssertionFailure() << "the battle closed before the attack";
      tap(ctr()->x + attack_x, ctr()->y + attack_y);
    }
    if (!run_until([&] { return banner() && banner()->visible; }))
      return ::testing::AssertionFailure() << "no banner";
    return ::testing::AssertionSuccess();
  }
  ::testing::AssertionResult ended_in(int outcome) {
    if (!banner()) return ::testing::AssertionFailure() << "no banner";
    if (banner()->outcome != outcome)
      return ::testing::AssertionFailure() << "the outcome is " << banner()->outcome;
    return ::testing::AssertionSuccess();
  }

  // A battle opened the way the hero's arrival opens one, against a party of its own far off.
  void open_battle(int mine_slot, int mine_unit, int mine_amount, int enemy_slot, int enemy_unit,
                   int enemy_amount) {
    // Both sides are emptied first, which leaves exactly one stack each whatever the hero carried
    // before. A hero has to exist already.
    hero& h = *rt().find<hero>();
    h.slot_army_id = {};
    h.slot_army_amount = {};
    h.slot_army_id[static_cast<std::size_t>(mine_slot)] = mine_unit;
    h.slot_army_amount[static_cast<std::size_t>(mine_slot)] = mine_amount;
    neutral& party = rt().create<neutral>(2000, 2000);
    party.slot_army_id = {};
    party.slot_army_amount = {};
    party.slot_army_id[static_cast<std::size_t>(enemy_slot)] = enemy_unit;
    party.slot_army_amount[static_cast<std::size_t>(enemy_slot)] = enemy_amount;
    party.solid = false;
    switch_to_battle_view(rt());
    start_battle(rt(), h, party, 600);
    s.run("frames 1");
  }
  ::testing::AssertionResult win() {
    open_battle(1, archer, 100, 2, peasant, 1);
    // A failed fight is handed on with its own message; the outcome is looked at only when the
    // fight reached its banner.
    const ::testing::AssertionResult fought = fight_to_the_end();
    return fought ? ended_in(battle_end::victory) : fought;
  }
  ::testing::AssertionResult lose() {
    // The trolls act first; one peasant cannot live through it.
    open_battle(2, peasant, 1, 1, troll, 100);
    if (!run_until([&] { return banner() && banner()->visible; }))
      return ::testing::AssertionFailure() << "no banner";
    return ended_in(battle_end::defeat);
  }
  ::testing::AssertionResult retreat() {
    open_battle(1, peasant, 100, 2, peasant, 100);
    // players_turn() is also true when no battle is up, hence the separate look at ctr().
    if (!run_until([&] { return players_turn(); }) || !ctr())
      return ::testing::AssertionFailure() << "no turn of ours";
    tap(ctr()->x + retreat_x, ctr()->y + retreat_y);
    // A retreat closes the battle within the tap itself, with no banner or count-up to dismiss.
    if (ctr()) return ::testing::AssertionFailure() << "the battle is still up";
    return ::testing::AssertionSuccess();
  }
};

// Compares whole texts, not parts, and sees just the last drawn frame, so a change shows here only
// after another frame has run.
bool text_drawn(runtime& rt, const std::string& text) {
  for (const draw_command& c : rt.last_frame().commands())
    if (c.what == draw_command::type::text && rt.last_frame().text_of(c) == text) return true;
  return false;
}

TEST(frontend_road_test, a_new_game_walks_the_usual_road_of_the_tutorial) {
  game g(start_mode::menu);
  g.tap(640, 648);  // new game, with no save: the intro at once
  // The press is held until the map appears and is released there, away from the advisor, so the
  // step is still 0 afterwards.
  g.s.run("press 300 300");
  ASSERT_TRUE(g.run_until([&] { return g.rt().scene_name() == "main_map"; }, 60));
  g.s.run("release\nframes 1");
  EXPECT_EQ(g.step(), 0);
  EXPECT_EQ(g.advert_y(), -1) << "a new game starts without a banner";

  for (int step = 1; step <= 4; ++step) {
    g.s.run("tap 1200 690");  // the advisor in the view's bottom-right corner
    EXPECT_EQ(g.step(), step);
  }

  g.tap(100, 100);  // the castle
  // The castle view does not open within the tap, so the test gives it up to 200 frames.
  ASSERT_TRUE(g.run_until([&] { return g.rt().exists<castle_ctr>(); }, 200));
  EXPECT_EQ(g.step(), 5);
  EXPECT_EQ(g.advert_y(), -1);
  EXPECT_TRUE(text_drawn(g.rt(), "we need to rebuild our city first (click on castle icon)"));

  g.tap(600, 390);  // the build area of the strip
  ASSERT_TRUE(g.rt().exists<castle_ctr_b>());
  EXPECT_EQ(g.step(), 6);
  // The build screen carries its banner at the top of the display, and the castle view that
  // follows the purchase has none.
  EXPECT_EQ(g.advert_y(), 0);

  g.tap(73, 208);  // the first building icon, held
  ASSERT_TRUE(g.rt().exists<buy_button>());
  EXPECT_EQ(g.step(), 7);

  g.tap(320, 430);  // buy: back in a fresh castle view
  ASSERT_TRUE(g.rt().exists<castle_ctr>());
  EXPECT_EQ(g.rt().find<castle>()->building[dwelling_id{1}], 1);
  // Reopening the castle view after the purchase is what moves step 7 on to 8.
  EXPECT_EQ(g.step(), 8);
  EXPECT_EQ(g.advert_y(), -1);

  g.tap(190, 311);  // the first dwelling
  ASSERT_TRUE(g.rt().exists<army_screen>());
  EXPECT_EQ(g.step(), 9);

  g.tap(320, 270);  // the panel's buy area
  EXPECT_EQ(g.rt().find<castle>()->castle_slot_army_amount[1], 100);
  EXPECT_EQ(g.step(), 10);

  g.tap(30, 385);  // the new stack in garrison slot 1
  EXPECT_EQ(g.step(), 11);
  g.tap(36, 438);  // moved to hero slot 1
  EXPECT_EQ(g.rt().find<hero>()->slot_army_amount[1], 100);
  // Moving the stack does not advance the step; from 11 on a timer does that.
  EXPECT_EQ(g.step(), 11);
  // At 33 ms a frame, 60 frames make 1980 ms, enough for the longest wait here, the 1800 ms before
  // step 12.
  for (int step = 12; step <= 18; ++step) {
    ASSERT_TRUE(g.run_until([&] { return g.t()->i == step; }, 60));
    EXPECT_EQ(g.step(), step);
  }
  // The timer stops at 18, and only leaving the castle view goes further, so two more seconds
  // change nothing.
  g.s.run("ms 2000");
  EXPECT_EQ(g.step(), 18);
  EXPECT_TRUE(text_drawn(g.rt(), "Exit to the map"));

  g.tap(590, 441);  // the exit area
  EXPECT_FALSE(g.rt().exists<castle_ctr>());
  EXPECT_EQ(g.step(), 19);
  // 720 - 80 = 640 is the top edge of a banner along the bottom of the display.
  EXPECT_EQ(g.advert_y(), 720 - 80);
  EXPECT_EQ(g.t()->image.xscale, 1.1);

  g.tap(508, 231);  // the first neutral party, where the hint points
  ASSERT_TRUE(g.run_until([&] { return g.ctr() != nullptr; }, 300));
  EXPECT_EQ(g.step(), 20);
  EXPECT_EQ(g.advert_y(), -1);
  EXPECT_EQ(g.hint_dx(), 595);
  EXPECT_EQ(g.hint_dy(), 219);

  // The first turn shows the magic hints: the book, then a spell cast on the enemy.
  ASSERT_TRUE(g.run_until([&] { return g.players_turn(); }));
  g.tap(g.ctr()->x + magic_x, g.ctr()->y + magic_y);
  EXPECT_TRUE(g.hint_on(g.first_spell())) << "on the first spell";
  g.tap(g.ctr()->x + spell_x, g.ctr()->y + spell_y);
  EXPECT_EQ(g.hint_dx(), 595);
  EXPECT_EQ(g.hint_dy(), 219);
  g.tap(g.enemy()->x, g.enemy()->y);
  ASSERT_TRUE(g.run_until([&] { return g.players_turn(); }));
  // The spell must leave the enemy alive, since the next lines read the position of its stack.
  ASSERT_FALSE(g.banner());
  g.tap(g.enemy()->x, g.enemy()->y);
  EXPECT_TRUE(g.hint_on(g.rt().find<attack>())) << "on the attack button";
  g.tap(g.ctr()->x + attack_x, g.ctr()->y + attack_y);
  EXPECT_TRUE(g.hint_on(g.rt().find<battle_magic>())) << "on the magic book";
  ASSERT_TRUE(g.fight_to_the_end());
  ASSERT_TRUE(g.ended_in(battle_end::victory));
  // The closing words are the tutorial's text 21, yet the step stays at 20 while the banner shows,
  // and nothing has been reported so far.
  EXPECT_EQ(g.step(), 20);
  EXPECT_TRUE(text_drawn(g.rt(), "My master... Now you know it all. Revange will be yours !"));
  EXPECT_EQ(g.events(), 0);

  g.tap(100, 100);  // the prize count-up ends the tutorial
  ASSERT_TRUE(g.rt().exists<battle_sum>());
  EXPECT_EQ(g.step(), -1);
  EXPECT_EQ(g.advert_y(), 720 - 80);
  // The first tap replaced the banner with the count-up; this second one closes the battle.
  g.tap(320, 240);
  EXPECT_FALSE(g.ctr());
  EXPECT_EQ(g.advert_y(), 720 - 80);

  // The events are read back from disk as well. Joining the lines makes any extra event appear in
  // the failure message.
  std::ifstream file(g.s.save_folder() + "/analytics.jsonl");
  std::string line, lines;
  int count = 0;
  while (std::getline(file, line)) {
    lines += line;
    ++count;
  }
  EXPECT_EQ(count, 1);
  EXPECT_EQ(lines, R"({"category":"Game_event","action":"Tutorial_end"})");
}

// The cases are lambdas without captures, so they fit a plain function pointer, and each one plays
// on a game of its own.
TEST(frontend_road_test, the_tutorial_ends_once_whichever_way_the_first_battle_ends_or_a_game_is_loaded) {
  struct end_case {
    const char* way;
    ::testing::AssertionResult (*play)(game&);
  };
  const end_case table[] = {
      {"victory",
       [](game& g) {
         // The result is kept first because the tap that dismisses the banner, and so ends the
         // tutorial, has to come after the fight.
         const ::testing::AssertionResult won = g.win();
         g.tap(100, 100);
         return won;
       }},
      {"defeat",
       [](game& g) {
         const ::testing::AssertionResult lost = g.lose();
         g.tap(100, 100);
         return lost;
       }},
      {"retreat", [](game& g) { return g.retreat(); }},
      {"load",
       [](game& g) {
         // A default saved game is written and closed before the load is requested, so the next
         // frame finds a complete file.
         ini_file_storage store(g.s.save_folder());
         store.open(save_format::file_name, true);
         save_format::write_game(store, saved_game{});
         store.close();
         g.rt().find<load_save>()->load = 1;
         g.s.run("frames 1");
         return ::testing::AssertionSuccess();
       }},
  };
  for (const end_case& c : table) {
    SCOPED_TRACE(c.way);
    game g(start_mode::new_game);
    ASSERT_TRUE(c.play(g));
    EXPECT_EQ(g.step(), -1);
    // A defeat with a tutorial leaves the banner where the tutorial's end puts it.
    EXPECT_EQ(g.advert_y(), 720 - 80);
    // Five more frames give a second report the time to turn up; the count must still be 1.
    g.s.run("frames 5");
    ASSERT_EQ(g.events(), 1);
    EXPECT_EQ(g.s.game().analytics().events()[0].second, "Tutorial_end");
  }
}

// A continued game has no tutorial, so the banner is up from the start and no event is reported by
// the end. The finished battles are a win, a loss and a win; the retreat between them does not
// count.
TEST(frontend_road_test, the_banner_follows_battles_and_the_third_finished_one_brings_an_interstitial) {
  game g(start_mode::continue_game);
  const local_adverts& ads = g.s.game().adverts();
  EXPECT_EQ(g.advert_y(), 720 - 80);

  ASSERT_TRUE(g.win());
  // With the victory banner still up the battle hides the advert, which returns after the two taps
  // that close it.
  EXPECT_EQ(g.advert_y(), -1);
  g.tap(100, 100);
  g.tap(320, 240);
  EXPECT_EQ(g.advert_y(), 720 - 80);

  ASSERT_TRUE(g.retreat());
  EXPECT_EQ(g.advert_y(), 720 - 80);
  EXPECT_EQ(g.rt().find<game_data>()->interstitial_add_loading, 1) << "a retreat is not a finished battle";

  ASSERT_TRUE(g.lose());
  g.tap(100, 100);
  // A defeat without a tutorial puts the banner at 620, not at the 640 seen after the other
  // battles.
  EXPECT_EQ(g.advert_y(), 720 - 100);
  EXPECT_EQ(dumped(g.s.dump(), {"ads"}, "interstitial_loads"), 0);

  ASSERT_TRUE(g.win());
  // The interstitial is loaded as the third battle finishes but shown only after that battle has
  // closed.
  EXPECT_EQ(dumped(g.s.dump(), {"ads"}, "interstitial_loads"), 1);
  g.s.run("ms 1000");
  g.tap(100, 100);
  EXPECT_EQ(ads.interstitial_shows(), 0) << "not while the battle is up";
  g.tap(320, 240);
  g.s.run("frames 1");
  EXPECT_EQ(dumped(g.s.dump(), {"ads"}, "interstitial_shows"), 1);
  // Three more seconds pass to see that it is shown once and not repeated.
  g.s.run("ms 3000");
  EXPECT_EQ(ads.interstitial_shows(), 1);
  EXPECT_EQ(g.events(), 0);
}

}  // namespace
}  // namespace kingdom
