#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "battle/army_fight.hpp"
#include "battle/battle_auto.hpp"
#include "battle/battle_places.hpp"
#include "battle/battle_speed.hpp"
#include "battle/menu_bot.hpp"
#include "battle/open_book.hpp"
#include "battle_session.hpp"
#include "data/catalogue.hpp"
#include "platform/runtime/random.hpp"
#include "random_army.hpp"
#include "run_binary.hpp"
#include "test_files.hpp"
#include "tests/soak/invariants.hpp"

namespace kingdom {
namespace {

using testing::army;
using testing::battle_session;
using testing::draw_random_army;
using testing::read_file;
using testing::run_binary;
using testing::with;

constexpr int peasant = 1, archer = 4, knight = 5, miner = 8, boar = 10, golem = 19, troll = 22,
              boss_witch = 25;
constexpr double attack_x = 280, buttons_y = 340;
constexpr double magic_x = 46, magic_y = 444, ice_x = 192, ice_y = 120;

// A tap whose press and release fall in the coming frame, at a point of the battle view.
void quick_tap_next_frame(battle_session& b, double x, double y) {
  input_state& in = b.s.game().input();
  const port_fit f = b.rt().fit();
  in.raw_x = f.raw_x(b.rt().view(), x);
  in.raw_y = f.raw_y(b.rt().view(), y);
  in.pointer.pressed = in.pointer.released = true;
}

// The enemy stack that the auto-battle's rule names for the acting stack, worked out here from the blow
// itself: the most units killed at the blow's mean roll, the lowest slot on a tie. Null when none lives.
const army_in_battle* rule_target(battle_session& b) {
  const army_in_battle* acting = b.active();
  if (!acting) return nullptr;
  const striker_values striker{acting->army_atk, acting->army_dmg_min, acting->army_dmg_rnd};
  const army_in_battle* best = nullptr;
  double best_kills = -1;
  for (int slot = 1; slot <= 7; ++slot) {
    const army_in_battle* s = b.stack(1, slot);
    if (!s || s->death != 0) continue;
    const double damage = blow_damage(striker, acting->army_dmg_rnd / 2, s->army_def);
    const stack_health left = after_hit(s->amout_of_army, s->army_hth, s->army_hth_left, damage);
    const double kills = s->amout_of_army - std::max(0.0, left.amout_of_army);
    if (kills > best_kills) best = s, best_kills = kills;
  }
  return best;
}

// The frame in which a player's tap on a stack can act: one of the player's stacks has the turn, no
// exchange plays and nothing of magic is under way.
bool turn_open(battle_session& b) {
  const attack* a = b.rt().find<attack>();
  return b.ctr() && b.ctr()->players_turn() && b.ctr()->mouse_on == 1 && b.ctr()->magic_on == 0 && a &&
         a->click_once == 1 && b.magic() && b.magic()->spell_active == 0;
}

// The battle's auto-battle button, or null.
battle_auto* auto_button(battle_session& b) {
  return b.rt().find<battle_auto>();
}

struct battle_played {
  std::string dump, save;
  int player_attacks = 0;  // attacks that the player's stacks started
  int taps = 0;            // taps on stacks made by the test's player
  bool closed = false;
  bool auto_shown_on = false;  // the dump in the battle said the auto-battle played
};

// One battle of three stacks against four, the rule's choices varied by sizes, defences and health: played
// by the auto-battle, or by a player who taps on each turn the stack the rule names, the first tap to
// choose it and the second to attack it, as early as the turn lets them. Both tap the banner and the
// count-up.
battle_played play_rule_battle(bool by_auto) {
  battle_played p;
  battle_session b(11);
  b.rt().set_auto_battle(by_auto);
  b.open(with({{1, {archer, 100}}, {3, {knight, 60}}, {5, {peasant, 100}}}),
         with({{2, {peasant, 30}}, {4, {miner, 100}}, {5, {boar, 10}}, {7, {golem, 5}}}));
  std::set<entity_id> anims;
  for (int frame = 0; frame < 20000 && b.ctr(); ++frame) {
    if (const battle_sum* sum = b.rt().find<battle_sum>()) {
      quick_tap_next_frame(b, sum->x, sum->y);
    } else if (const battle_end* banner = b.banner(); banner && banner->visible) {
      quick_tap_next_frame(b, banner->x, banner->y);
    } else if (!by_auto && turn_open(b)) {
      if (const army_in_battle* t = rule_target(b)) {
        quick_tap_next_frame(b, t->x, t->y);
        ++p.taps;
      }
    }
    b.s.game().frame();
    if (b.ctr() && b.active() && b.active()->im_enemy == 0)
      for (const battle_anim& a : b.rt().all<battle_anim>())
        if (anims.insert(a.id()).second) ++p.player_attacks;
    if (b.ctr() && frame == 100) p.auto_shown_on = b.s.dump().find("\"auto\": true") != std::string::npos;
  }
  p.closed = !b.ctr();
  while (b.rt().frame() < 20000) b.s.game().frame();
  p.dump = b.s.dump();
  p.save = read_file(b.s.save_folder() + "/qor.dat");
  return p;
}

TEST(battle_auto_test, a_battle_under_auto_plays_out_as_the_taps_its_rule_names) {
  const battle_played by_taps = play_rule_battle(false), by_auto = play_rule_battle(true);
  ASSERT_TRUE(by_taps.closed && by_auto.closed);
  EXPECT_GE(by_taps.player_attacks, 3);
  EXPECT_EQ(by_taps.taps, 2 * by_taps.player_attacks) << "each attack is two taps: choose, then strike";
  EXPECT_EQ(by_auto.player_attacks, by_taps.player_attacks);
  EXPECT_TRUE(by_auto.auto_shown_on);
  EXPECT_FALSE(by_taps.auto_shown_on);
  EXPECT_EQ(by_auto.dump, by_taps.dump);
  EXPECT_FALSE(by_auto.save.empty());
  EXPECT_EQ(by_auto.save, by_taps.save);
}

TEST(battle_auto_test, the_rule_counts_the_units_a_blow_kills_at_its_mean_roll) {
  struct blow_case {
    const char* what;
    striker_values striker;
    blow_target target;
    double killed;
  };
  // Peasants: attack 5, damage 3 + 0..2, so the mean roll is 4; against defence 3 the factor is 1.1: 440.
  const striker_values peasants{5, 3, 2};
  const blow_case cases[] = {
      {"a full stack loses 440 of its 2000: 78 are left", peasants, {100, 20, 20, 3}, 22},
      {"a wounded top unit goes first: 1995 less 440 leaves 77", peasants, {100, 20, 15, 3}, 23},
      {"a stack smaller than the blow dies whole, and no more", peasants, {5, 20, 20, 3}, 5},
      {"a doubled defence of 6 gives the factor 1.3: 520", peasants, {100, 20, 20, 6}, 26},
      // Knights: attack 24, damage 17 + 0..7, mean 20.5; golems' defence 31 gives 1.3: 2665 of 150 each.
      {"knights on golems: 15000 less 2665 leaves 82", {24, 17, 7}, {100, 150, 150, 31}, 18},
      // Damage 5 + 0..3: the mean roll is 6.5, neither 6 nor 7; even attack and defence give 1.3: 845.
      {"an odd extra gives half a roll: 10000 less 845 leaves 91", {10, 5, 3}, {100, 100, 100, 10}, 9},
  };
  for (const blow_case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(units_killed_at_mean_roll(c.striker, c.target), c.killed);
  }
}

TEST(battle_auto_test, the_rule_attacks_the_stack_it_kills_most_of_and_the_lowest_slot_on_a_tie) {
  struct choice_case {
    const char* what;
    army mine, enemy;
    int expected_slot;
  };
  const choice_case cases[] = {
      {"equal stacks: the lowest slot", with({{1, {peasant, 100}}}),
       with({{2, {peasant, 100}}, {6, {peasant, 100}}}), 2},
      {"a small stack dies whole but a large one loses more", with({{1, {peasant, 100}}}),
       with({{2, {peasant, 5}}, {4, {peasant, 100}}}), 4},
      {"30 and 100 peasants both lose 22: the lowest slot", with({{1, {peasant, 100}}}),
       with({{3, {peasant, 30}}, {5, {peasant, 100}}}), 3},
      {"weak units lose more than strong ones", with({{1, {knight, 100}}}),
       with({{2, {golem, 100}}, {3, {peasant, 100}}, {6, {troll, 100}}}), 3},
      {"two bosses lose one to a scratch, the peasants 22", with({{1, {peasant, 100}}}),
       with({{2, {boss_witch, 2}}, {5, {peasant, 100}}}), 5},
  };
  for (const choice_case& c : cases) {
    SCOPED_TRACE(c.what);
    battle_session b;
    b.open(c.mine, c.enemy);
    ASSERT_TRUE(b.until_players_turn());
    const army_in_battle* chosen = auto_battle_target(b.rt(), *b.active());
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->im_enemy, 1);
    EXPECT_EQ(chosen->army_slot, c.expected_slot);
    EXPECT_EQ(chosen, rule_target(b));
  }
  // A dead stack is never chosen, however many it would lose.
  battle_session b;
  b.open(with({{1, {peasant, 100}}}), with({{2, {peasant, 100}}, {4, {peasant, 1}}}));
  ASSERT_TRUE(b.until_players_turn());
  b.stack(1, 2)->death = 1;
  const army_in_battle* chosen = auto_battle_target(b.rt(), *b.active());
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(chosen->army_slot, 4);
  b.stack(1, 4)->death = 1;
  EXPECT_EQ(auto_battle_target(b.rt(), *b.active()), nullptr);
}

// What a run of taps did: the attacks the player's stacks started, and the target chosen at its end.
struct taps_seen {
  int attacks = 0;
  std::string chosen;
  int spell_active = 0;
};

// Plays `steps`, words separated by spaces: "e2" taps the enemy stack of slot 2, "m1" the player's stack
// of slot 1, "attack" the attack button, "w9" waits nine frames, "ice2" aims the ice spell at the enemy of
// slot 2 and casts it with a tap (whose release lands on that stack while the spell plays), "enemy" plays
// on to the enemy's turn. Each tap is a finger's press and, a frame later, its release.
taps_seen play_taps(battle_session& b, const std::string& steps) {
  taps_seen seen;
  std::set<entity_id> anims;
  auto look = [&] {
    if (b.ctr() && b.active() && b.active()->im_enemy == 0)
      for (const battle_anim& a : b.rt().all<battle_anim>())
        if (anims.insert(a.id()).second) ++seen.attacks;
  };
  auto tap = [&](double x, double y) {
    b.press(x, y);
    look();
    b.release();
    look();
  };
  std::istringstream words(steps);
  for (std::string w; words >> w;) {
    if (w == "attack") {
      tap(attack_x, buttons_y);
    } else if (w == "enemy") {
      b.run_until([&] {
        look();
        return b.active() && b.active()->im_enemy == 1;
      });
    } else if (w[0] == 'w') {
      for (int k = std::stoi(w.substr(1)); k > 0; --k) {
        b.frames(1);
        look();
      }
    } else if (w.rfind("ice", 0) == 0) {
      tap(magic_x, magic_y);
      tap(ice_x, ice_y);
      const army_in_battle* s = b.stack(1, std::stoi(w.substr(3)));
      tap(s->x, s->y);
    } else {
      const army_in_battle* s = b.stack(w[0] == 'e' ? 1 : 0, std::stoi(w.substr(1)));
      tap(s->x, s->y);
    }
  }
  seen.chosen = b.name(b.ctr()->opparmyID);
  seen.spell_active = b.magic()->spell_active;
  return seen;
}

TEST(battle_auto_test, a_second_tap_on_the_chosen_enemy_attacks_it) {
  struct tap_case {
    const char* steps;
    int attacks;
    const char* chosen;
  };
  const tap_case cases[] = {
      {"e2", 0, "1:2"},                     // a first tap only chooses
      {"e2 e2", 1, "1:2"},                  // the second attacks
      {"e2 w30 e2", 1, "1:2"},              // however long the player looked
      {"e2 e4", 0, "1:4"},                  // a tap on another enemy chooses that one
      {"e2 e4 e4", 1, "1:4"},               // and a second on it attacks it
      {"e2 m1 e2", 0, "1:2"},               // a tap on the player's own stack drops the choice
      {"e2 attack", 1, "1:2"},              // the attack button still attacks
      {"e2 e2 e2 w3 e2", 1, "1:2"},         // a tap while the exchange plays does nothing
      {"e2 e2 w3 attack w3 e4", 1, "1:2"},  // nor does the button then, nor a tap on another enemy
      {"e2 ice2", 0, "1:2"},                // the casting tap lands on the chosen stack while the spell plays
      {"e2 ice2 w10 e2", 0, "1:2"},         // and so does any tap until the spell has played
      {"e2 e2 enemy e2 e2", 1, "0:1"},      // the enemy's turn takes no tap: its target stays
  };
  for (const tap_case& c : cases) {
    SCOPED_TRACE(c.steps);
    battle_session b;
    b.h().max_mana = b.h().current_mana = 20;
    // Golems take many blows: no stack dies in these few turns.
    b.open(with({{1, {golem, 100}}}), with({{2, {golem, 100}}, {4, {golem, 100}}}));
    const taps_seen seen = play_taps(b, c.steps);
    EXPECT_EQ(seen.attacks, c.attacks);
    EXPECT_EQ(seen.chosen, c.chosen);
  }
}

TEST(battle_auto_test, the_second_tap_makes_the_same_exchange_as_the_attack_button) {
  std::string dumps[2];
  const char* steps[2] = {"e2 e2", "e2 attack"};
  for (int k = 0; k < 2; ++k) {
    battle_session b(5);
    b.open(with({{1, {knight, 100}}}), with({{2, {troll, 40}}, {4, {troll, 100}}}));
    EXPECT_EQ(play_taps(b, steps[k]).attacks, 1);
    EXPECT_TRUE(b.until_chain_over());
    ASSERT_TRUE(b.until_players_turn());
    EXPECT_LT(b.stack(1, 2)->amout_of_army, 40);
    dumps[k] = b.s.dump();
  }
  EXPECT_EQ(dumps[0], dumps[1]);
}

TEST(battle_auto_test, the_button_lights_stays_across_battles_and_stops_on_the_next_turn_when_tapped) {
  battle_session b;
  b.open(with({{1, {troll, 100}}, {3, {troll, 100}}}), with({{2, {peasant, 100}}, {4, {peasant, 100}}}));
  battle_auto* button = auto_button(b);
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->on);
  EXPECT_EQ(button->image.frame, 0);
  EXPECT_EQ(button->x, battle_place::auto_button().x);
  EXPECT_EQ(button->y, battle_place::auto_button().y);
  // As large as the speed button, beside it, and in nobody's way.
  const rect box = button->bounds(), speed = b.rt().find<battle_speed>()->bounds();
  EXPECT_EQ(box.right - box.left, speed.right - speed.left);
  EXPECT_EQ(box.bottom - box.top, speed.bottom - speed.top);
  EXPECT_FALSE(box.overlaps(speed));
  EXPECT_FALSE(box.overlaps(b.rt().find<menu_bot>()->bounds()));
  for (const army_in_battle& s : b.rt().all<army_in_battle>()) EXPECT_FALSE(box.overlaps(s.bounds()));

  // Off, the player's turn waits for the player.
  ASSERT_TRUE(b.until_players_turn());
  b.frames(60);
  EXPECT_FALSE(b.rt().exists<battle_anim>());
  EXPECT_EQ(b.name(b.ctr()->opparmyID), "0");

  b.tap(button->x, button->y);
  EXPECT_TRUE(button->on);
  EXPECT_EQ(button->image.frame, 1);
  EXPECT_TRUE(b.rt().auto_battle());
  ASSERT_TRUE(b.run_until([&] { return b.rt().exists<battle_anim>(); }, 5));
  // Tapped during the exchange it plays, auto lets the exchange end and leaves the next turn to the player.
  b.tap(button->x, button->y);
  EXPECT_FALSE(button->on);
  EXPECT_EQ(button->image.frame, 0);
  EXPECT_TRUE(b.until_chain_over());
  ASSERT_TRUE(b.until_players_turn());
  const entity_ref waiting = b.ctr()->active_army;
  b.frames(100);
  EXPECT_EQ(b.ctr()->active_army, waiting);
  EXPECT_FALSE(b.rt().exists<battle_anim>());

  // On again, it plays the battle to its end; the banner waits for the player's tap.
  b.tap(button->x, button->y);
  ASSERT_TRUE(b.run_until([&] { return b.banner() && b.banner()->visible; }, 5000));
  EXPECT_EQ(b.banner()->outcome, battle_end::victory);
  b.frames(200);
  EXPECT_TRUE(b.banner() && b.banner()->visible);
  EXPECT_FALSE(button->visible) << "the button steps aside for the banner";
  b.tap(320, 240);
  ASSERT_NE(b.rt().find<battle_sum>(), nullptr);
  b.tap(320, 240);
  ASSERT_EQ(b.ctr(), nullptr);
  EXPECT_EQ(auto_button(b), nullptr);

  // The next battle of the launch starts with auto on and plays its first turn.
  b.open(with({{1, {troll, 100}}}), with({{2, {peasant, 100}}}));
  ASSERT_NE(auto_button(b), nullptr);
  EXPECT_TRUE(auto_button(b)->on);
  EXPECT_EQ(auto_button(b)->image.frame, 1);
  EXPECT_TRUE(b.run_until([&] { return b.rt().exists<battle_anim>(); }, 5));
  // A launch starts with it off.
  battle_session next_launch;
  next_launch.open(with({{1, {troll, 100}}}), with({{2, {peasant, 100}}}));
  ASSERT_NE(auto_button(next_launch), nullptr);
  EXPECT_FALSE(auto_button(next_launch)->on);
}

TEST(battle_auto_test, over_the_prize_count_up_the_button_sets_the_next_battle) {
  battle_session b;
  b.rt().set_auto_battle(true);
  b.open(with({{1, {archer, 100}}}), with({{2, {peasant, 1}}}));
  ASSERT_TRUE(b.run_until([&] { return b.banner() && b.banner()->visible; }));
  b.tap(320, 240);
  ASSERT_NE(b.rt().find<battle_sum>(), nullptr);
  b.frames(1);
  ASSERT_TRUE(auto_button(b)->visible);
  b.tap(*auto_button(b));
  EXPECT_FALSE(b.rt().auto_battle());
  ASSERT_NE(b.rt().find<battle_sum>(), nullptr) << "the tap on the button leaves the count-up standing";
  b.tap(320, 240);
  ASSERT_EQ(b.ctr(), nullptr);
  b.open(with({{1, {archer, 100}}}), with({{2, {peasant, 100}}}));
  EXPECT_FALSE(auto_button(b)->on);
  ASSERT_TRUE(b.until_players_turn());
  b.frames(60);
  EXPECT_FALSE(b.rt().exists<battle_anim>()) << "the player's turn waits for the player";
}

TEST(battle_auto_test, the_tutorials_battle_has_no_auto_button) {
  battle_session tutorial(7, start_mode::new_game);
  tutorial.rt().set_auto_battle(true);
  tutorial.open(with({{1, {peasant, 100}}}), with({{2, {peasant, 100}}}));
  EXPECT_EQ(auto_button(tutorial), nullptr);
  ASSERT_TRUE(tutorial.until_players_turn());
  tutorial.frames(60);
  EXPECT_FALSE(tutorial.rt().exists<battle_anim>()) << "the player's turn waits for the player";
}

TEST(battle_auto_test, a_press_that_slides_onto_the_button_changes_nothing) {
  battle_session b;
  b.open(with({{1, {peasant, 100}}}), with({{2, {peasant, 100}}}));
  const battle_auto& button = *auto_button(b);
  const port_fit f = b.rt().fit();
  b.s.run("scene_press 200 38\nframes 1\nmove " + std::to_string(f.raw_x(b.rt().view(), button.x)) + " " +
          std::to_string(f.raw_y(b.rt().view(), button.y)) + "\nframes 1\nrelease\nframes 1");
  EXPECT_FALSE(auto_button(b)->on);
}

TEST(battle_auto_test, a_tap_on_the_button_is_recorded_and_replayed_exactly) {
  testing::temp_folder folder;
  const std::string f = folder.path();
  // To the first party, auto on, and dumped while the battle still runs.
  const point place = battle_place::auto_button();
  std::ofstream(f + "/play.txt") << "camera 0 0\nframes 2\nscene_tap 508 231\nframes 300\nscene_tap "
                                 << place.x << " " << place.y << "\nframes 150\n";
  int status = -1;
  std::string out = run_binary("--headless --start continue --seed 5 --save-dir " + f + "/a --script " + f +
                                   "/play.txt --record " + f + "/rec.txt --dump " + f + "/first.json",
                               status);
  ASSERT_EQ(status, 0) << out;
  const std::string first = read_file(f + "/first.json");
  EXPECT_NE(first.find("\"auto\": true"), std::string::npos);
  out = run_binary("--headless --save-dir " + f + "/b --script " + f + "/rec.txt --dump " + f + "/again.json",
                   status);
  ASSERT_EQ(status, 0) << out;
  EXPECT_EQ(read_file(f + "/again.json"), first);
}

// The battle's part of a dump, to the end of its object.
std::string battle_part(const std::string& dump) {
  const std::size_t from = dump.find("\n  \"battle\": {");
  if (from == std::string::npos) return "";
  return dump.substr(from, dump.find("\n  }", from) - from);
}

TEST(battle_auto_test, a_problem_report_replays_a_battle_under_auto) {
  testing::temp_folder folder;
  testing::test_session s(start_mode::continue_game, 1280, 720, 5);
  const point place = battle_place::auto_button();
  s.run("camera 0 0\nframes 2\nscene_tap 508 231\nframes 300\nscene_tap " + std::to_string(place.x) + " " +
        std::to_string(place.y) + "\nframes 120");
  ASSERT_NE(s.rt().find<battle_auto>(), nullptr);
  EXPECT_TRUE(s.rt().find<battle_auto>()->on);
  const std::string seen = battle_part(s.dump());
  EXPECT_NE(seen.find("\"auto\": true"), std::string::npos);
  std::ofstream(folder.path() + "/report.txt") << s.report();
  int status = -1;
  const std::string out = run_binary(
      "--headless --script " + folder.path() + "/report.txt --dump " + folder.path() + "/replayed.json",
      status);
  ASSERT_EQ(status, 0) << out;
  EXPECT_EQ(battle_part(read_file(folder.path() + "/replayed.json")), seen);
}

// One battle of random armies under auto, at a speed: the player taps only the banner and the count-up,
// each after 0 to 20 shown frames. Every shown frame keeps the game's invariants and the battle watch's,
// and the battle ends.
class auto_battle_run {
 public:
  auto_battle_run(battle_session& b, std::uint64_t seed, int speed) : b_(b), pick_(seed), speed_(speed) {}

  // "" when the battle ended with every rule holding, else what went wrong and when.
  std::string play() {
    const army mine = draw_random_army(pick_, 100);
    const army enemy = draw_random_army(pick_, 10);
    b_.rt().set_battle_speed(speed_);
    b_.rt().set_auto_battle(true);
    b_.s.run("camera 0 0");
    b_.open(mine, enemy);
    if (game_frames_per_shown_frame(b_.rt()) != speed_) return "the battle does not run at its speed";
    mana_ = b_.ctr()->current_mana;
    while (broken_.empty()) {
      if (!b_.ctr()) return banner_seen_ ? "" : "the battle closed without its banner: a retreat";
      if (shown_ > 4000) return "the battle has not ended after " + std::to_string(shown_) + " shown frames";
      if (const battle_end* banner = b_.banner(); banner && banner->visible) {
        tap(320, 240);
      } else if (const battle_sum* count_up = b_.rt().find<battle_sum>()) {
        tap(count_up->x, count_up->y);
      } else {
        shown(1);
      }
    }
    return broken_;
  }

 private:
  void shown(int n) {
    for (int i = 0; i < n && broken_.empty() && b_.ctr(); ++i) {
      b_.s.game().frame();
      ++shown_;
      std::string seen = check_invariants(b_.rt());
      if (seen.empty()) seen = watch_.check(b_.rt());
      if (seen.empty() && b_.ctr()) seen = what_auto_must_not_do();
      if (const battle_end* banner = b_.banner(); banner && banner->visible) banner_seen_ = true;
      if (!seen.empty()) broken_ = "shown frame " + std::to_string(shown_) + ": " + seen;
    }
  }
  // Auto casts no spell, never defends and never retreats.
  std::string what_auto_must_not_do() {
    if (b_.ctr()->current_mana != mana_ || b_.rt().exists<open_book>()) return "auto cast a spell";
    const double defence_x = b_.rt().view().x + left_hit_x;
    for (const battle_anim& a : b_.rt().all<battle_anim>())
      if (a.x == defence_x) return "auto defended";
    return "";
  }
  void tap(double x, double y) {
    shown(static_cast<int>(pick_.up_to(20)));
    if (!broken_.empty() || !b_.ctr()) return;
    quick_tap_next_frame(b_, x, y);
    shown(1);
  }

  battle_session& b_;
  random_generator pick_;
  int speed_;
  battle_watch watch_;
  std::string broken_;
  int shown_ = 0, mana_ = 0;
  bool banner_seen_ = false;
};

struct auto_share {
  int speed, share;
};

class auto_battle_random_test : public ::testing::TestWithParam<auto_share> {};

// A seeded table of 100 random battles under auto at each speed, in shares that run side by side.
constexpr int auto_shares = 4, auto_battles_per_share = 25;

TEST_P(auto_battle_random_test, every_random_battle_under_auto_ends_with_every_rule_holding) {
  const auto_share p = GetParam();
  battle_session b(static_cast<std::uint64_t>(p.share) + 1);
  for (int k = 0; k < auto_battles_per_share; ++k) {
    const std::uint64_t seed = static_cast<std::uint64_t>(p.share * auto_battles_per_share + k + 1);
    SCOPED_TRACE("speed " + std::to_string(p.speed) + ", battle seed " + std::to_string(seed));
    auto_battle_run run(b, seed, p.speed);
    const std::string broken = run.play();
    ASSERT_EQ(broken, "");
  }
}

std::vector<auto_share> every_speed_and_share() {
  std::vector<auto_share> all;
  for (int speed : battle_speeds)
    for (int share = 0; share < auto_shares; ++share) all.push_back({speed, share});
  return all;
}

INSTANTIATE_TEST_SUITE_P(seeded, auto_battle_random_test, ::testing::ValuesIn(every_speed_and_share()),
                         [](const ::testing::TestParamInfo<auto_share>& info) {
                           return "speed" + std::to_string(info.param.speed) + "_share" +
                                  std::to_string(info.param.share);
                         });

}  // namespace
}  // namespace kingdom
