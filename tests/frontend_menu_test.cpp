/*
 * Drives the main menu by taps and keys and checks which objects exist afterwards, with and
 * without a saved game. The save decides the road: without one, new game starts the intro directly
 * and continue does nothing; with one, new game asks first and continue loads it. The fixture
 * writes that save to a temporary folder before its session starts, so the menu finds it from the
 * first frame. The remaining tests cover the sound toggle, the layout on several displays and the
 * keys that leave the game.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/script_runner.hpp"
#include "data/game_data.hpp"
#include "frontend/continue_button.hpp"
#include "frontend/intro.hpp"
#include "frontend/menu.hpp"
#include "frontend/new_game.hpp"
#include "frontend/sound.hpp"
#include "frontend/tutorial.hpp"
#include "platform/storage/ini_file_storage.hpp"
#include "save/save_format.hpp"
#include "shell/message_yes_no.hpp"
#include "test_session.hpp"

namespace kingdom {
namespace {

// Screen points of a 1280 x 720 menu: the buttons at 70 % and 90 % of the height, the toggle in the
// corner; the dialog's answers in the lower part of its band.
constexpr const char* tap_continue = "tap 640 504\nframes 1";
// The y is 90 % of 720. The tap is followed by one frame, so the menu has taken a step before a
// test looks at the result.
constexpr const char* tap_new_game = "tap 640 648\nframes 1";
// The toggle stands 30 in from the right edge and 30 down, at 1250, 30 on this display.
constexpr const char* tap_sound = "tap 1250 30\nframes 1";
constexpr const char* tap_yes = "tap 515 300\nframes 1";
constexpr const char* tap_no = "tap 765 300\nframes 1";

// Writes a complete save: the general part, then the parties numbered 1 to 40. Gold and level are
// set to values a test can recognise after loading.
void write_save(const std::string& folder, long long gold) {
  ini_file_storage store(folder);
  store.open(save_format::file_name, true);
  saved_game game;
  game.gold = gold;
  game.level = 2;
  game.slot_army_id[4] = 1;
  game.slot_army_amount[4] = 100;
  save_format::write_game(store, game);
  for (int n = 1; n <= 40; ++n) save_format::write_party(store, n);
  // The file is closed before a session opens the same folder.
  store.close();
}

struct frontend_menu_with_save_test : ::testing::Test {
  // Declared before the session, so it is destroyed after it and the folder outlives its user.
  testing::temp_folder saves;
  std::unique_ptr<testing::test_session> s;
  void SetUp() override {
    // The save has to exist before the session is built, because the menu treats new game and
    // continue differently when there is one.
    write_save(saves.path(), 4321);
    s = std::make_unique<testing::test_session>(start_mode::menu, 1280, 720, 7, saves.path());
    s->run("frames 1");
  }
};

TEST(frontend_menu_test, without_a_save_continue_is_faded_and_inert_and_new_game_starts_at_once) {
  testing::test_session s(start_mode::menu);
  s.run("frames 1");
  const continue_button* c = s.rt().find<continue_button>();
  ASSERT_NE(c, nullptr);
  EXPECT_DOUBLE_EQ(c->image.alpha, 0.3);

  s.run(tap_continue);
  // The extra frames would bring out a delayed reaction to the faded button.
  s.run("frames 5");
  EXPECT_EQ(s.rt().scene_name(), "menu");
  EXPECT_TRUE(s.rt().exists<menu>());
  EXPECT_TRUE(s.rt().exists<continue_button>());
  EXPECT_FALSE(s.rt().exists<intro>());

  s.run(tap_new_game);
  // There is no progress to lose, so no question comes up.
  EXPECT_FALSE(s.rt().exists<message_yes_no>());
  EXPECT_TRUE(s.rt().exists<intro>());
  EXPECT_FALSE(s.rt().exists<continue_button>());
  EXPECT_FALSE(s.rt().exists<new_game>());
  // The intro runs on top of the menu, which stays with its sound toggle while the two buttons go.
  EXPECT_TRUE(s.rt().exists<menu>());
  EXPECT_TRUE(s.rt().exists<sound>());
}

TEST_F(frontend_menu_with_save_test, new_game_asks_first_and_no_leaves_the_menu_as_it_was) {
  EXPECT_DOUBLE_EQ(s->rt().find<continue_button>()->image.alpha, 1);
  s->run(tap_new_game);
  const message_yes_no* question = s->rt().find<message_yes_no>();
  ASSERT_NE(question, nullptr);
  // The wording is compared exactly, so a change to the dialog text has to be made here too.
  EXPECT_EQ(question->txt, "if you start the game, all saved progress will be lost. Do you want to proceed");
  EXPECT_FALSE(s->rt().exists<intro>());

  s->run(tap_no);
  s->run("frames 3");
  EXPECT_FALSE(s->rt().exists<message_yes_no>());
  EXPECT_FALSE(s->rt().exists<intro>());
  EXPECT_TRUE(s->rt().exists<new_game>());
  EXPECT_TRUE(s->rt().exists<continue_button>());
  // Asking alone must not touch the save.
  EXPECT_TRUE(s->rt().host().storage().exists(save_format::file_name));
}

TEST_F(frontend_menu_with_save_test, yes_starts_the_intro_which_takes_the_question_away) {
  s->run(tap_new_game);
  s->run(tap_yes);
  EXPECT_TRUE(s->rt().exists<intro>());
  EXPECT_FALSE(s->rt().exists<message_yes_no>());
  EXPECT_FALSE(s->rt().exists<continue_button>());
  EXPECT_FALSE(s->rt().exists<new_game>());
  // The old game is kept until the new one is first saved.
  EXPECT_TRUE(s->rt().host().storage().exists(save_format::file_name));
}

TEST_F(frontend_menu_with_save_test, a_second_release_on_new_game_while_asked_starts_at_once) {
  s->run(tap_new_game);
  ASSERT_TRUE(s->rt().exists<message_yes_no>());
  // The tap at y 648 misses the answers at y 300 and reaches the button again, which counts as a
  // yes.
  s->run(tap_new_game);
  EXPECT_TRUE(s->rt().exists<intro>());
  EXPECT_FALSE(s->rt().exists<message_yes_no>());
}

TEST_F(frontend_menu_with_save_test, continue_enters_the_world_with_the_saved_game_and_no_tutorial) {
  s->run(tap_continue);
  EXPECT_EQ(s->rt().scene_name(), "main_map");
  EXPECT_FALSE(s->rt().exists<menu>());
  EXPECT_FALSE(s->rt().exists<tutorial>());
  // The scenario took the marker and asked for the load, read in the save agent's first step.
  EXPECT_FALSE(s->rt().exists<continue_button>());
  // The map is entered before the save has been read, so gold and level are checked after further
  // frames.
  s->run("frames 2");
  ASSERT_NE(s->rt().find<game_data>(), nullptr);
  // The single gold value of the save ends up in entry 1 of the gold array.
  EXPECT_EQ(s->rt().find<game_data>()->gold[1], 4321);
  EXPECT_EQ(s->rt().find<game_data>()->level, 2);
}

TEST(frontend_menu_test, the_toggle_stops_the_music_and_plays_it_again_from_the_start) {
  testing::test_session s(start_mode::menu);
  s.run("frames 1");
  audio_service& audio = s.rt().host().audio();
  // Required first, because missing music would also count as not playing and make the later
  // checks meaningless.
  ASSERT_TRUE(audio.music_exists("music_bcg"));
  EXPECT_TRUE(audio.is_playing("music_bcg"));
  EXPECT_TRUE(s.host().local_analytics().initialised());
  const sound* toggle = s.rt().find<sound>();
  // Frame 0 stands for music on and frame 1 for music off.
  EXPECT_EQ(toggle->image.frame, 0);
  s.run(tap_sound);
  EXPECT_FALSE(audio.is_playing("music_bcg"));
  EXPECT_EQ(toggle->image.frame, 1);
  s.run("frames 40");
  EXPECT_EQ(toggle->image.frame, 1);  // no animation of its own
  s.run(tap_sound);
  EXPECT_TRUE(audio.is_playing("music_bcg"));
  EXPECT_EQ(toggle->image.frame, 0);
}

// The view takes the longer side as its width and rounds both sides: 720 by 1280 becomes 1280 by
// 720, and 1024.4 by 768.6 becomes 1024 by 769. The button places are not rounded, so at height
// 769 continue stands at 384.5 + 153.8 = 538.3.
TEST(frontend_menu_test, the_view_is_landscape_and_the_buttons_stand_at_their_places) {
  struct display_case {
    double w, h;
    double view_w, view_h;
  };
  for (const display_case& d : {display_case{1280, 720, 1280, 720}, display_case{720, 1280, 1280, 720},
                                display_case{1024.4, 768.6, 1024, 769}}) {
    SCOPED_TRACE(std::to_string(d.w) + " x " + std::to_string(d.h));
    testing::test_session s(start_mode::menu, d.w, d.h);
    s.run("frames 1");
    const view_state& v = s.rt().view();
    EXPECT_EQ(v.w, d.view_w);
    EXPECT_EQ(v.h, d.view_h);
    EXPECT_EQ(v.port_w, d.view_w);
    EXPECT_EQ(v.port_h, d.view_h);
    const sound* toggle = s.rt().find<sound>();
    EXPECT_EQ(toggle->x, d.view_w - 30);
    EXPECT_EQ(toggle->y, 30);
    const continue_button* c = s.rt().find<continue_button>();
    EXPECT_EQ(c->x, d.view_w / 2);
    EXPECT_DOUBLE_EQ(c->y, d.view_h / 2 + d.view_h / 5);
    const new_game* n = s.rt().find<new_game>();
    EXPECT_EQ(n->x, d.view_w / 2);
    EXPECT_DOUBLE_EQ(n->y, d.view_h / 2 + 2 * d.view_h / 5);
  }
}

TEST(frontend_menu_test, escape_and_back_end_the_game_at_once) {
  for (const char* key : {"key escape", "key back"}) {
    SCOPED_TRACE(key);
    testing::test_session s(start_mode::menu);
    s.run("frames 1");
    // No frames are asked for after the key, so the end must not wait for a later one or for an
    // answer.
    s.run(key);
    EXPECT_TRUE(s.rt().ended());
    EXPECT_FALSE(s.rt().exists<message_yes_no>());
  }
}

// A headless host that differs only in the system it reports, which lets the iOS branch run on a
// desktop.
struct ios_platform : headless_platform {
  using headless_platform::headless_platform;
  os_kind os() const override { return os_kind::ios; }
};

TEST(frontend_menu_test, on_ios_escape_and_back_do_nothing_in_the_menu) {
  testing::temp_folder saves;
  // The session is put together by hand here because it needs this host. Runner, session, host and
  // folder are destroyed in that order, the reverse of their declaration, so what is built on
  // another object goes first.
  ios_platform host(1280, 720, KINGDOM_ASSETS, saves.path());
  session game(host, host.local_advert_service(), host.local_analytics(), false);
  script_runner runner(game);
  game.start(start_mode::menu);
  std::string error;
  // Three frames follow the keys to catch an end that comes late. A script error is printed with
  // the failure.
  ASSERT_TRUE(runner.run("frames 1\nkey escape\nkey back\nframes 3", error)) << error;
  EXPECT_FALSE(game.rt().ended());
  EXPECT_TRUE(game.rt().exists<menu>());
}

}  // namespace
}  // namespace kingdom
