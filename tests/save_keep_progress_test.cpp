/*
 * Makes progress that no save has written yet, leaves the game by the background, the confirmed
 * exit or a closed window, and checks what the save file then holds. State is set by taps or
 * straight in the runtime's objects, frames are driven, and the folder is read back through the
 * loader or by a second session that continues from it. The file is looked at only after the frame
 * that follows the event, because the save is made there. During a battle the file keeps what was
 * written as it began, whatever has changed in memory since.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "battle_session.hpp"
#include "castle/army_screen.hpp"
#include "castle/castle_ctr_b.hpp"
#include "castle_session.hpp"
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
using testing::read_save;
using testing::saved;
using testing::saved_text;
using testing::test_session;
using testing::with;

// The purchase takes 80 of 1800 gold, leaving 1720, and puts 100 units into castle slot 1. No file
// may exist before the exit, or the values found later could have come from an earlier save. The
// second session is given the first one's folder, so what it finds was read from the file.
TEST(save_keep_progress_test,
     a_stack_recruited_and_then_the_exit_confirmed_is_there_when_the_game_continues) {
  castle_session c(start_mode::new_game);
  c.home().building[dwelling_id{1}] = 1;
  ASSERT_TRUE(c.walk_in());
  c.tap(180, 330);  // the peasants' dwelling
  ASSERT_TRUE(c.rt().exists<army_screen>());
  c.tap(320, 275);  // buy
  const long long gold = c.player().gold[1];
  ASSERT_EQ(gold, 1800 - 80);
  ASSERT_EQ(c.home().castle_slot_army_amount[1], 100);
  ASSERT_TRUE(c.tap_exit_area());  // out to the map
  EXPECT_FALSE(saved(c.s.save_folder())) << "nothing but the exit should have saved";
  ASSERT_TRUE(confirm_exit(c.s));
  EXPECT_TRUE(c.s.game().stopped());

  test_session continued(start_mode::continue_game, 1280, 720, 7, c.s.save_folder());
  continued.run("frames 1");
  EXPECT_EQ(continued.rt().find<game_data>()->gold[1], gold);
  const castle& home = *continued.rt().find<castle>();
  EXPECT_EQ(home.building[dwelling_id{1}], 1);
  EXPECT_EQ(home.castle_slot_army_id[1], 1);
  EXPECT_EQ(home.castle_slot_army_amount[1], 100);
}

// In a battle being fought the file keeps the game as the battle began.
TEST(save_keep_progress_test, the_background_and_the_exit_keep_the_game_on_every_screen_but_a_battle) {
  // One row is one fresh session: `go` leads it to the screen, `action` leaves it, and `saves`
  // says whether a file has to be there afterwards.
  struct screen_case {
    const char* where;
    std::function<bool(castle_session&)> go;  // false when the screen did not come up
    const char* action;                       // "background" or "exit"
    bool saves;
  };
  const auto to_castle = [](castle_session& c) { return c.walk_in(); };
  const auto to_build_screen = [](castle_session& c) {
    if (!c.walk_in() || !c.tap_build_area()) return false;
    return c.rt().exists<castle_ctr_b>();
  };
  // Sets the battle up without walking to it: 100 units in slot 1 on each side, the view switched,
  // then the battle started. The three frames let it get under way before the result is taken.
  const auto to_battle = [](castle_session& c) {
    battle_session::fill(c.visitor().slot_army_id, c.visitor().slot_army_amount, with({{1, {7, 100}}}));
    neutral& party = c.rt().create<neutral>(2000, 2000);
    battle_session::fill(party.slot_army_id, party.slot_army_amount, with({{1, {8, 100}}}));
    switch_to_battle_view(c.rt());
    start_battle(c.rt(), c.visitor(), party, 600);
    c.s.run("frames 3");
    // The file has to say 777, the amount from before the battle; 778 there would mean that the
    // running battle had been written.
    c.player().gold[1] = 778;  // what a battle's rules could change: not written until it is decided
    return c.rt().exists<battle_ctr>();
  };
  const auto exit_dialog_open = [](castle_session& c) {
    c.s.run("key escape");
    return c.rt().exists<message_yes_no>();
  };
  const screen_case cases[] = {
      {"the map", [](castle_session&) { return true; }, "background", true},
      {"the exit dialog", exit_dialog_open, "background", true},
      {"the castle view", to_castle, "background", true},
      {"the build screen", to_build_screen, "background", true},
      {"a battle", to_battle, "background", true},
      {"a battle", to_battle, "exit", true},
  };
  for (const screen_case& c : cases) {
    const std::string label = std::string(c.action) + " on " + c.where;
    castle_session s(start_mode::new_game);
    s.player().gold[1] = 777;  // progress of its own, which only a save puts in the file
    ASSERT_TRUE(c.go(s)) << label;
    // Confirming the exit already runs the frame in which it is taken; the background has to be
    // given its own.
    if (std::string(c.action) == "exit") {
      ASSERT_TRUE(confirm_exit(s.s)) << label;
      EXPECT_TRUE(s.s.game().stopped()) << label;
    } else {
      s.s.run("background\nframes 1");
    }
    ASSERT_EQ(saved(s.s.save_folder()), c.saves) << label;
    if (c.saves) {
      EXPECT_EQ(read_save(s.s.save_folder()).gold, 777) << label;
    }
  }
}

TEST(save_keep_progress_test, a_battle_is_never_saved_half_fought) {
  battle_session b(7, start_mode::new_game);
  b.open(with({{1, {7, 100}}}), with({{1, {8, 100}}, {2, {8, 100}}}));
  // The whole text is compared at the end, so a change to any value shows. It must not be empty,
  // since two missing files would compare equal too.
  const std::string at_start = saved_text(b.s.save_folder());
  ASSERT_FALSE(at_start.empty()) << "the game is saved as the battle starts";
  ASSERT_TRUE(b.until_players_turn());
  b.tap(*b.stack(1, 1));
  b.tap(280, 340);  // attack: the enemy's stack loses units, written into the party's slots at once
  // The losses have to be in the slots before the background comes; without them an unchanged file
  // would prove nothing.
  ASSERT_TRUE(b.until_chain_over());
  b.s.run("background\nframes 1");
  EXPECT_EQ(saved_text(b.s.save_folder()), at_start);
}

// A continued session that saved before it loaded would put its own starting values over the 4321
// gold and the third dwelling. Memory and file are both checked, because either could be right
// alone.
TEST(save_keep_progress_test, a_continued_game_is_read_before_the_background_can_write_over_it) {
  test_session first(start_mode::new_game);
  first.run("frames 1");
  first.rt().find<game_data>()->gold[1] = 4321;
  first.rt().find<castle>()->building[dwelling_id{3}] = 1;
  first.set_by_hand();
  first.run("background\nframes 1");
  ASSERT_EQ(read_save(first.save_folder()).gold, 4321);

  // The edge arrives in the continued game's very first frame, before anything was drawn.
  test_session continued(start_mode::continue_game, 1280, 720, 7, first.save_folder());
  continued.run("background\nframes 1");
  EXPECT_EQ(continued.rt().find<game_data>()->gold[1], 4321);
  const saved_game file = read_save(first.save_folder());
  EXPECT_EQ(file.gold, 4321);
  EXPECT_EQ(file.building[dwelling_id{3}], 1);
}

// A machine whose window the user closes: the session's last frame still runs, and keeps the game.
struct closing_platform : headless_platform {
  using headless_platform::headless_platform;
  bool closed = false;
  // False is how the session learns that the window is gone; until the test sets `closed`, the
  // game goes on.
  bool pump_events(input_state*) override { return !closed; }
};

TEST(save_keep_progress_test, closing_the_window_keeps_the_game_in_the_last_frame) {
  // The order of these three matters, as destruction runs backwards: the session goes first, then
  // the host it was given, then the folder.
  testing::temp_folder saves;
  closing_platform host(1280, 720, KINGDOM_ASSETS, saves.path());
  session game(host, host.local_advert_service(), host.local_analytics(), false);
  game.rt().set_fixed_seed(7);
  game.start(start_mode::new_game);
  game.frame();
  game.rt().find<game_data>()->gold[1] = 999;
  // An ordinary frame must write nothing even though the gold has changed, or the file found at
  // the end could not be credited to the closing.
  game.frame();
  EXPECT_FALSE(saved(saves.path()));
  host.closed = true;
  game.frame();
  EXPECT_TRUE(game.stopped());
  ASSERT_TRUE(saved(saves.path()));
  EXPECT_EQ(read_save(saves.path()).gold, 999);
}

}  // namespace
}  // namespace kingdom
