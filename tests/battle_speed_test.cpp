#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include "app/options.hpp"
#include "battle/battle_places.hpp"
#include "battle/battle_speed.hpp"
#include "battle/menu_bot.hpp"
#include "battle_session.hpp"
#include "data/catalogue.hpp"
#include "run_binary.hpp"
#include "test_files.hpp"

namespace kingdom::testing {
namespace {

// The fastest of the speeds the button offers (3x).
constexpr int fastest_speed() {
  int fastest = battle_speeds[0];
  for (int speed : battle_speeds) fastest = speed > fastest ? speed : fastest;
  return fastest;
}
constexpr int fastest = fastest_speed();

struct played {
  std::string dump;
  long long shown = 0;  // frames shown while the battle was up
  bool closed = false;
  bool won = false;
};

// A player who looks at the screen once a shown frame and taps what the turn asks for: a live enemy stack,
// then the attack button, the banner and the prize count-up. At 1x the frames are grouped by three as 3x
// shows them, so both players tap on the same game frames; the 3x game runs its groups itself.
played play_battle(int speed) {
  battle_session b(7);
  b.rt().set_battle_speed(speed);
  b.open(with({{1, {2, 100}}, {3, {4, 100}}}), with({{2, {1, 100}}, {4, {3, 100}}, {6, {1, 100}}}));
  EXPECT_EQ(game_frames_per_shown_frame(b.rt()), speed);
  const int gold_before = b.player().gold[1];
  const long long shown_before = b.s.host().frames_shown();
  for (int group = 0; group < 20000 && b.ctr(); ++group) {
    runtime& rt = b.rt();
    double tap_x = -1, tap_y = 0;
    const attack* a = rt.find<attack>();
    if (const battle_sum* sum = rt.find<battle_sum>()) {
      tap_x = sum->x, tap_y = sum->y;
    } else if (const battle_end* banner = rt.find<battle_end>(); banner && banner->visible) {
      tap_x = banner->x, tap_y = banner->y;
    } else if (b.ctr()->players_turn() && a && a->click_once == 1 && !rt.exists<battle_anim>()) {
      if (!b.rt().get<army_in_battle>(b.ctr()->opparmyID)) {
        for (const army_in_battle& stack : rt.all<army_in_battle>())
          if (stack.im_enemy == 1 && stack.death == 0 && tap_x < 0) tap_x = stack.x, tap_y = stack.y;
      } else {
        tap_x = a->x, tap_y = a->y;
      }
    }
    input_state& in = b.s.game().input();
    if (tap_x >= 0) {
      const port_fit f = rt.fit();
      in.raw_x = f.raw_x(rt.view(), tap_x);
      in.raw_y = f.raw_y(rt.view(), tap_y);
      in.pointer.pressed = in.pointer.released = true;
    }
    if (speed == fastest) {
      b.s.game().frame();
    } else {
      int run = 0;
      do {
        b.s.game().frame();
      } while (++run < fastest && b.ctr());
    }
  }
  played p;
  p.shown = b.s.host().frames_shown() - shown_before;
  p.closed = !b.ctr();
  p.won = b.player().gold[1] > gold_before;
  // Back on the map both run at 1x: the same frames, to the same moment.
  while (b.rt().frame() < 30000) b.s.game().frame();
  p.dump = b.s.dump();
  return p;
}

TEST(battle_speed_test, a_battle_at_3x_ends_as_at_1x_in_a_third_of_the_shown_frames) {
  const played slow = play_battle(1), fast = play_battle(fastest);
  EXPECT_TRUE(slow.closed && fast.closed && slow.won);
  EXPECT_EQ(fast.dump, slow.dump);
  // Every wait of the battle (the enemy's 1000 ms, the animations, the count-up) is a third as long to see.
  EXPECT_GT(slow.shown, 300);  // several exchanges, with the enemy's waits
  EXPECT_NEAR(static_cast<double>(fast.shown), slow.shown / static_cast<double>(fastest), 3);
}

TEST(battle_speed_test, the_button_cycles_the_speed_kept_across_launches_and_the_tutorial_starts_at_1x) {
  temp_folder folder;
  {
    battle_session b(7);
    b.open(with({{1, {1, 100}}}), with({{1, {1, 100}}}));
    const battle_speed* button = b.rt().find<battle_speed>();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->bounds().overlaps(b.rt().find<menu_bot>()->bounds()));
    // Wide enough for a finger on a phone: 44 CSS px are 77 display px at 720 high, 51 battle units.
    EXPECT_GE(button->bounds().right - button->bounds().left, 52);
    for (int expected : {2, 3, 1, 2}) {
      b.s.run("scene_tap 320 38");
      EXPECT_EQ(game_frames_per_shown_frame(b.rt()), expected);
      EXPECT_EQ(stored_battle_speed(b.rt().host().storage()), expected);
    }
  }
  {
    // A press that slides onto the button is a drag, and changes nothing.
    battle_session b(7);
    b.open(with({{1, {1, 100}}}), with({{1, {1, 100}}}));
    b.s.run("scene_press 200 38\nframes 1\nmove 640 57\nframes 1\nrelease\nframes 1");
    EXPECT_EQ(game_frames_per_shown_frame(b.rt()), 1);
  }
  {
    test_session first(start_mode::continue_game, 1280, 720, 7, folder.path());
    store_battle_speed(first.rt().host().storage(), 3);
  }
  test_session again(start_mode::continue_game, 1280, 720, 7, folder.path());
  EXPECT_EQ(again.rt().battle_speed(), 3);
  // The tutorial's battle is timed for 1x; the choice stays for the battles after it.
  battle_session tutorial(7, start_mode::new_game);
  tutorial.rt().set_battle_speed(3);
  tutorial.open(with({{1, {1, 100}}}), with({{1, {1, 100}}}));
  EXPECT_EQ(game_frames_per_shown_frame(tutorial.rt()), 1);
  EXPECT_EQ(tutorial.rt().battle_speed(), 3);
}

// The speeds are one list: the button steps through it and the command line takes it, so a report recorded
// at any speed the button offers replays.
TEST(battle_speed_test, the_button_and_the_command_line_offer_the_same_list_of_speeds) {
  battle_session b(7);
  b.open(with({{1, {1, 100}}}), with({{1, {1, 100}}}));
  const battle_speed* button = b.rt().find<battle_speed>();
  ASSERT_NE(button, nullptr);
  for (int tap = 1; tap <= battle_speed_count; ++tap) {
    b.s.run("scene_tap 320 38");
    const int want = battle_speeds[tap % battle_speed_count];
    EXPECT_EQ(button->speed, want) << "tap " << tap;
    EXPECT_EQ(button->image.frame, static_cast<float>(tap % battle_speed_count)) << "tap " << tap;
  }

  auto parse = [](const std::string& value, int& speed, std::string& error) {
    std::string a0 = "kingdom", a1 = "--speed", a2 = value;
    char* argv[] = {a0.data(), a1.data(), a2.data()};
    options o;
    const bool ok = parse_options(3, argv, o, error);
    speed = o.speed;
    return ok;
  };
  for (int speed : battle_speeds) {
    int got = 0;
    std::string error;
    EXPECT_TRUE(parse(std::to_string(speed), got, error)) << speed << ": " << error;
    EXPECT_EQ(got, speed);
    // What a recording's first line names, a replay takes back.
    options recorded;
    recorded.speed = speed;
    options replayed;
    EXPECT_TRUE(apply_script_header("# kingdom: " + replay_options(recorded), replayed, error)) << error;
    EXPECT_EQ(replayed.speed == 0 ? battle_speeds[0] : replayed.speed, speed);
  }
  const int past_the_last = fastest + 1;
  for (const std::string& bad : {std::string("0"), std::to_string(past_the_last), std::string("-1"),
                                 std::string("2x"), std::string(" 2"), std::string("18446744073709551617")}) {
    int got = 0;
    std::string error;
    EXPECT_FALSE(parse(bad, got, error)) << "'" << bad << "'";
    EXPECT_NE(error.find("--speed takes"), std::string::npos) << "'" << bad << "'";
    EXPECT_NE(error.find(std::to_string(battle_speeds[0])), std::string::npos) << error;
  }
}

TEST(battle_speed_test, a_change_of_speed_is_recorded_and_replayed_exactly) {
  temp_folder folder;
  const std::string f = folder.path();
  // To the first party, 2x, then 3x in the middle of the battle, dumped while it still runs.
  const std::string speed_tap = "scene_tap " + std::to_string(battle_place::speed_button().x) + " " +
                                std::to_string(battle_place::speed_button().y) + "\n";
  std::ofstream(f + "/play.txt") << "camera 0 0\nframes 2\nscene_tap 508 231\nframes 300\n" + speed_tap +
                                        "frames 40\n" + speed_tap + "frames 61\n";
  const std::string third = std::to_string(next_battle_speed(next_battle_speed(battle_speeds[0])));
  int status = -1;
  std::string out = run_binary("--headless --start continue --seed 5 --save-dir " + f + "/a --script " + f +
                                   "/play.txt --record " + f + "/rec.txt --dump " + f + "/first.json",
                               status);
  ASSERT_EQ(status, 0) << out;
  EXPECT_NE(read_file(f + "/first.json").find("\"speed\": " + third), std::string::npos);
  EXPECT_NE(read_file(f + "/a/settings.dat").find("battle_speed=" + third), std::string::npos)
      << read_file(f + "/a/settings.dat");
  // The player who replays it has chosen 2x for their own battles: the replay starts where the session did.
  ASSERT_EQ(std::system(("mkdir -p " + f + "/b").c_str()), 0);
  std::ofstream(f + "/b/settings.dat")
      << "[settings]\nbattle_speed=" + std::to_string(battle_speeds[1]) + "\n";
  out = run_binary("--headless --save-dir " + f + "/b --script " + f + "/rec.txt --dump " + f + "/again.json",
                   status);
  ASSERT_EQ(status, 0) << out;
  EXPECT_EQ(read_file(f + "/again.json"), read_file(f + "/first.json"));
}

}  // namespace
}  // namespace kingdom::testing
