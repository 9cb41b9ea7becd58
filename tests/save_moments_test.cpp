/*
 * Checks what the save file holds at chosen moments: at the banner or the count-up after a battle,
 * after an unfinished battle, at a step of the tutorial, and with very large amounts of gold. A
 * test brings a session to the moment, lets the background, the exit or the battle's end write the
 * file, and reads it with `read_file`, which also notes the parties listed. Most then continue a
 * second session from the same folder, to show that the result loads as well. Decided battles come
 * from `play_to_banner`, which the tests need to succeed before they look at anything else.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

#include "battle_session.hpp"
#include "castle/army_screen.hpp"
#include "castle_session.hpp"
#include "frontend/tutorial.hpp"
#include "platform/storage/ini_file_storage.hpp"
#include "save/save_format.hpp"
#include "save_folder.hpp"
#include "shell/message_yes_no.hpp"
#include "world/castle.hpp"

namespace kingdom {
namespace {

using testing::battle_session;
using testing::castle_session;
using testing::confirm_exit;
using testing::saved_text;
using testing::test_session;
using testing::with;

constexpr int peasant = 1, archer = 4, troll = 22;
// Where the attack button is tapped, once an enemy stack has been picked.
constexpr double attack_x = 280, buttons_y = 340;

// The saved file as a loader reads it, with whether it lists a party.
struct file_view {
  bool there = false;
  saved_game game;
  std::set<int> listed;
  bool lists(int neutral_id) const { return listed.count(neutral_id) > 0; }
};

// Unlike the helper of the same name in `testing`, which gives a file's bytes, this one goes
// through the game's own reader.
file_view read_file(const std::string& folder) {
  file_view v;
  ini_file_storage store(folder);
  v.there = store.exists(save_format::file_name);
  store.open(save_format::file_name);
  v.game = save_format::read_game(store);
  // Looks past the scenario's forty parties, so that number 41, made by a test, is seen too.
  for (int n = 0; n <= 60; ++n)
    if (save_format::party_listed(store, n)) v.listed.insert(n);
  store.close();
  return v;
}

// A battle against a party of its own (number 41), played to its banner: the hero's archers shoot a lone
// peasant, or the trolls shoot the hero's lone peasant first.
bool play_to_banner(battle_session& b, int outcome, int rebels) {
  // A victory needs the player's two taps, the target in slot 2 and then the attack. A defeat
  // needs none, since the 100 trolls act first and the hero's only unit falls. Either way the
  // prize at stake is 600.
  if (outcome == battle_end::victory) {
    b.open(with({{1, {archer, 100}}}), with({{2, {peasant, 1}}}), 600, rebels);
    b.tap(*b.stack(1, 2));
    b.tap(attack_x, buttons_y);
  } else {
    b.open(with({{2, {peasant, 1}}}), with({{1, {troll, 100}}}), 600, rebels);
  }
  // The banner may not exist yet while the battle runs, so it is looked up anew each time and
  // tested before its flag is read.
  return b.run_until([&] { return b.banner() && b.banner()->visible; });
}

TEST(save_moments_test, leaving_at_the_banner_or_the_count_up_saves_the_result_once) {
  struct moment {
    const char* name;
    int outcome;
    int rebels;
    bool count_up;      // left at the count-up rather than the banner
    const char* leave;  // "background" or "exit"
    long long gold;     // what the release leaves, from 1000
    int level;
  };
  // A victory pays 600, so 1000 becomes 1600, and raises the level from 1 to 2. Beating rebels
  // pays the same but leaves the level at 1, and a defeat changes neither.
  const moment moments[] = {
      {"victory, banner, background", battle_end::victory, 0, false, "background", 1600, 2},
      {"victory, banner, exit", battle_end::victory, 0, false, "exit", 1600, 2},
      {"rebels beaten, banner, background", battle_end::victory, 1, false, "background", 1600, 1},
      {"victory, count-up, background", battle_end::victory, 0, true, "background", 1600, 2},
      {"victory, count-up, exit", battle_end::victory, 0, true, "exit", 1600, 2},
      {"defeat, banner, background", battle_end::defeat, 0, false, "background", 1000, 1},
      {"defeat, banner, exit", battle_end::defeat, 0, false, "exit", 1000, 1},
  };
  for (const moment& m : moments) {
    SCOPED_TRACE(m.name);
    battle_session b;
    b.player().gold[1] = 1000;
    ASSERT_TRUE(play_to_banner(b, m.outcome, m.rebels));
    constexpr int party = 41;  // the first party made after the scenario's forty
    ASSERT_TRUE(b.party_number(party));
    // Taken while the battle's controller still exists; after a victory the file has to give the
    // hero this mana, not the amount of a new hero.
    const int mana_in_battle = b.ctr()->current_mana;
    if (m.count_up) {
      // This tap dismisses the banner and brings up the count-up, so the cases that leave there
      // have already released the battle once.
      b.tap(100, 100);
      ASSERT_TRUE(b.rt().exists<battle_sum>());
    }
    if (std::string(m.leave) == "exit") {
      ASSERT_TRUE(confirm_exit(b.s));
      ASSERT_TRUE(b.s.game().stopped());
    } else {
      b.s.run("background\nframes 1");
    }
    const file_view saved = read_file(b.s.save_folder());
    EXPECT_EQ(saved.game.gold, m.gold);
    EXPECT_EQ(saved.game.level, m.level);
    EXPECT_EQ(saved.lists(party), m.outcome == battle_end::defeat) << "a victory removes the party";
    if (m.outcome == battle_end::defeat) {
      // The beaten army is not kept: the lone peasant in slot 2 is gone, and slot 4 holds 100
      // units instead.
      EXPECT_EQ(saved.game.slot_army_amount, (slot_table{0, 0, 0, 0, 100, 0, 0, 0})) << "the fresh hero";
      EXPECT_EQ(saved.game.current_mana, hero::new_current_mana);
    } else {
      EXPECT_EQ(saved.game.slot_army_amount[1], 100);
      EXPECT_EQ(saved.game.current_mana, mana_in_battle);
    }
    EXPECT_EQ(saved.game.tutorial_step, saved_game::no_tutorial);

    // A game that only went to the background plays on: the banner's release pays once, and saves the same.
    if (std::string(m.leave) == "background") {
      // The text saved on leaving is the measure for the rest of the play. If dismissing the
      // banner paid again, gold would reach 2200 instead of 1600, and the file would differ.
      const std::string first = saved_text(b.s.save_folder());
      // At the count-up the banner is already gone, so only the banner cases need this tap.
      if (!m.count_up) b.tap(100, 100);
      b.frames(60);
      // The count-up may have closed by itself during the 60 frames; it is tapped only if it is
      // still there.
      if (const battle_sum* sum = b.rt().find<battle_sum>()) b.tap(*sum);
      EXPECT_FALSE(b.ctr());
      EXPECT_EQ(b.player().gold[1], m.gold);
      EXPECT_EQ(b.player().level, m.level);
      EXPECT_EQ(saved_text(b.s.save_folder()), first);
    }

    // The next launch continues from the result.
    test_session continued(start_mode::continue_game, 1280, 720, 7, b.s.save_folder());
    continued.run("frames 1");
    EXPECT_EQ(continued.rt().find<game_data>()->gold[1], m.gold);
    EXPECT_EQ(continued.rt().find<game_data>()->level, m.level);
  }
}

TEST(save_moments_test, castle_work_survives_a_battle_left_unfinished) {
  // These outlive the block, because the session inside it must be gone before the second one
  // starts.
  std::string folder;
  long long gold = 0;
  {
    castle_session c(start_mode::new_game);
    c.home().building[dwelling_id{1}] = 1;
    ASSERT_TRUE(c.walk_in());
    c.tap(180, 330);  // the peasants' dwelling
    ASSERT_TRUE(c.rt().exists<army_screen>());
    c.tap(320, 275);  // buy
    ASSERT_EQ(c.home().castle_slot_army_amount[1], 100);
    ASSERT_TRUE(c.tap_exit_area());  // out to the map
    gold = c.player().gold[1];
    // The player's archers face 100 trolls, so a file written during the fight would show fewer
    // than 100 of them.
    battle_session::fill(c.visitor().slot_army_id, c.visitor().slot_army_amount, with({{1, {archer, 100}}}));
    neutral& party = c.rt().create<neutral>(2000, 2000);
    battle_session::fill(party.slot_army_id, party.slot_army_amount, with({{1, {troll, 100}}}));
    switch_to_battle_view(c.rt());
    start_battle(c.rt(), c.visitor(), party, 600);
    c.s.run("frames 200");  // blows are struck; then the game is killed: nothing more is written
    ASSERT_TRUE(c.rt().exists<battle_ctr>());
    // Kept past the session: a killed game removes nothing.
    folder = c.s.save_folder() + "-kept";
    // Copied while the battle is still running. The second session reads the copy, which nothing
    // the first one does as it ends can reach.
    ASSERT_EQ(std::system(("cp -r '" + c.s.save_folder() + "' '" + folder + "'").c_str()), 0);
  }
  test_session continued(start_mode::continue_game, 1280, 720, 7, folder);
  continued.run("frames 1");
  const castle& home = *continued.rt().find<castle>();
  EXPECT_EQ(home.building[dwelling_id{1}], 1);
  EXPECT_EQ(home.castle_slot_army_id[1], 1);
  EXPECT_EQ(home.castle_slot_army_amount[1], 100);
  EXPECT_EQ(continued.rt().find<game_data>()->gold[1], gold);
  const hero& h = *continued.rt().find<hero>();
  EXPECT_EQ(h.slot_army_id[1], archer);
  EXPECT_EQ(h.slot_army_amount[1], 100) << "the army as the battle began, without its losses";
  // The copy was made by hand, so it has to be removed by hand.
  std::system(("rm -rf '" + folder + "'").c_str());
}

TEST(save_moments_test, a_game_left_in_the_tutorial_goes_on_with_it_at_its_step) {
  for (int step : {0, 3, 4, 8, 12, 18, 19}) {
    SCOPED_TRACE(step);
    test_session first(start_mode::new_game);
    first.run("frames 1");
    tutorial& t = *first.rt().find<tutorial>();
    // The step is set directly rather than played to, so each one is tried in a new pair of
    // sessions.
    t.i = step;
    t.timer2 = t.timer2 + 60000;  // the steps that run on by themselves wait
    first.run("background\nframes 1");
    EXPECT_EQ(read_file(first.save_folder()).game.tutorial_step, step);

    test_session continued(start_mode::continue_game, 1280, 720, 7, first.save_folder());
    continued.run("frames 1");
    const tutorial* resumed = continued.rt().find<tutorial>();
    // A step lost on the way would leave no tutorial at all, so this has to hold before the step
    // is compared.
    ASSERT_TRUE(resumed);
    EXPECT_EQ(resumed->i, step);
  }
}

TEST(save_moments_test, the_first_battle_started_in_the_tutorial_keeps_its_step_until_it_ends) {
  battle_session b(7, start_mode::new_game);
  // Starting the battle moves the tutorial from 19 to 20, but the file was written just before,
  // with 19. A game killed in the fight therefore resumes at the step that starts it, not at one
  // that expects a battle the file does not hold.
  b.rt().find<tutorial>()->i = 19;
  ASSERT_TRUE(play_to_banner(b, battle_end::victory, 0));
  EXPECT_EQ(b.rt().find<tutorial>()->i, 20);
  EXPECT_EQ(read_file(b.s.save_folder()).game.tutorial_step, 19) << "saved before the battle existed";
  // At the banner the save is the release's: the tutorial ends with the first battle.
  b.s.run("background\nframes 1");
  EXPECT_EQ(read_file(b.s.save_folder()).game.tutorial_step, saved_game::no_tutorial);
  test_session continued(start_mode::continue_game, 1280, 720, 7, b.s.save_folder());
  continued.run("frames 1");
  EXPECT_FALSE(continued.rt().exists<tutorial>());
}

// Steps 0 to 19 are taken as they are. 20 is the step of a battle under way, which no file holds,
// so it is read as 19. Anything beyond, below zero, not whole or not a number counts as no
// tutorial, and the rest of the save still loads: gold is 5 in every row.
TEST(save_moments_test, the_tutorials_step_is_read_in_its_domain_and_old_files_have_none) {
  const struct {
    const char* text;  // after a game_data section
    int step;          // saved_game::no_tutorial for none
  } cases[] = {
      {"", saved_game::no_tutorial},
      {"[tutorial_section]\nstep=0\n", 0},
      {"[tutorial_section]\nstep=19\n", 19},
      {"[tutorial_section]\nstep=20\n", 19},
      {"[tutorial_section]\nstep=21\n", saved_game::no_tutorial},
      {"[tutorial_section]\nstep=-1\n", saved_game::no_tutorial},
      {"[tutorial_section]\nstep=2.5\n", saved_game::no_tutorial},
      {"[tutorial_section]\nstep=nan\n", saved_game::no_tutorial},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    testing::temp_folder folder;
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before the session opens it.
    std::ofstream(folder.path() + "/qor.dat") << "[game_data]\ngold=5\nlevel=2\n" << c.text;
    test_session continued(start_mode::continue_game, 1280, 720, 7, folder.path());
    continued.run("frames 1");
    EXPECT_EQ(continued.rt().find<game_data>()->gold[1], 5);
    const tutorial* t = continued.rt().find<tutorial>();
    // A missing tutorial is turned into the same marker that the table uses, so one comparison
    // covers both outcomes.
    EXPECT_EQ(t ? t->i : saved_game::no_tutorial, c.step);
  }
}

TEST(save_moments_test, a_game_without_a_tutorial_writes_only_the_four_sections) {
  battle_session b;  // a continued game: no tutorial
  b.s.run("background\nframes 1");
  const std::string text = saved_text(b.s.save_folder());
  ASSERT_FALSE(text.empty());
  const auto sections = ini_document::parse(text);
  // Looks at section names only: a tutorial section written with a "none" value would fail here,
  // though it might load just as well.
  for (const auto& [name, keys] : sections)
    EXPECT_TRUE(name == "game_data" || name == "castle_section" || name == "hero_section" ||
                name == "neutral_section")
        << name;
}

}  // namespace
}  // namespace kingdom

namespace kingdom {
namespace {

// The rules set no upper bound on gold: every amount a victory leaves is saved, loaded and shown as it is,
// up to the largest whole number the file keeps exactly, where a prize stops.
TEST(save_moments_test, any_gold_a_victory_leaves_is_saved_loaded_and_shown) {
  // Each victory adds 600. The second row crosses 2147483647 and the third 4294967295, the largest
  // signed and unsigned 32-bit numbers, so a narrower type anywhere on the way would show. From
  // 100 below the limit only 100 of the prize is added, and at the limit nothing is.
  const struct {
    long long before, after;
  } cases[] = {
      {1000, 1600},
      {2147483500, 2147484100},
      {4294967000, 4294967600},
      {game_data::most_gold - 1000, game_data::most_gold - 400},
      {game_data::most_gold - 100, game_data::most_gold},
      {game_data::most_gold, game_data::most_gold},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    battle_session b;
    b.player().gold[1] = c.before;
    ASSERT_TRUE(play_to_banner(b, battle_end::victory, 0));
    // Dismissing the banner releases the battle, which pays the prize and saves; no background or
    // exit is needed here.
    b.tap(100, 100);
    EXPECT_EQ(b.player().gold[1], c.after);
    EXPECT_EQ(read_file(b.s.save_folder()).game.gold, c.after);

    test_session continued(start_mode::continue_game, 1280, 720, 7, b.s.save_folder());
    continued.run("frames 1");
    EXPECT_EQ(continued.rt().find<game_data>()->gold[1], c.after);
    // The text drawn must equal the amount digit for digit, so a rounded, shortened or wrapped
    // number does not count.
    bool shown = false;
    const draw_list& frame = continued.rt().last_frame();
    for (const draw_command& d : frame.commands())
      shown = shown || (d.what == draw_command::type::text && frame.text_of(d) == std::to_string(c.after));
    EXPECT_TRUE(shown) << "the status bar shows the whole amount";
  }
}

}  // namespace
}  // namespace kingdom
