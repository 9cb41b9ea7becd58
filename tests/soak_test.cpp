#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "battle_session.hpp"
#include "tests/soak/invariants.hpp"
#include "tests/soak/soak_driver.hpp"
#include "tests/soak/walk_watch.hpp"
#include "world/create.hpp"
#include "world/map_tap.hpp"
#include "world_session.hpp"

namespace kingdom {
namespace {

// A short soak in the suite; the long one is `kingdom_soak` (see the README).
TEST(soak_test, random_input_keeps_every_invariant) {
  for (std::uint64_t seed = 1; seed <= 4; ++seed) {
    const soak_report r = soak(seed, 6000, KINGDOM_ASSETS);
    EXPECT_TRUE(r.ok) << r.failure << "\nreplay it with: " << r.replay_command << "\nthe script:\n"
                      << r.replay;
    EXPECT_GE(r.frames, 6000);
  }
}

// The dump lists kinds in the order the process first met them, and the soak's process met some in earlier
// sessions: the counts are compared, not that order.
std::string with_kinds_sorted(const std::string& dump) {
  const std::size_t begin = dump.find("\"kinds\": {\n");
  if (begin == std::string::npos) return dump;
  const std::size_t first = dump.find('\n', begin) + 1, end = dump.find("  }", first);
  std::vector<std::string> lines;
  std::istringstream in(dump.substr(first, end - first));
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == ',') line.pop_back();
    lines.push_back(line);
  }
  std::sort(lines.begin(), lines.end());
  std::string sorted;
  for (const std::string& line : lines) sorted += line + "\n";
  return dump.substr(0, first) + sorted + dump.substr(end);
}

// A failing seed leaves a replay, with the save it needs, that the game plays back to the very state in
// which the check failed. The failure is planted, well into seed 1's first session, which continues the
// late-game save.
TEST(soak_test, a_failing_seeds_printed_replay_plays_back_to_the_same_state) {
  const soak_report r =
      soak(1, 100000, KINGDOM_ASSETS, [](const runtime& rt) { return rt.frame() == 400 ? "planted" : ""; });
  ASSERT_FALSE(r.ok);
  ASSERT_FALSE(r.replay_folder.empty());
  EXPECT_EQ(r.replay.substr(0, r.replay.find('\n')),
            "# kingdom: --seed 1000 --display 1280x720 --start continue");
  const std::string command = r.replay_command;
  ASSERT_EQ(command.rfind("kingdom ", 0), 0u) << command;
  const std::string dump = r.replay_folder + "/replayed.json";
  const std::string line = KINGDOM_BINARY + command.substr(7) + " --dump " + dump + " 2>&1";
  FILE* pipe = popen(line.c_str(), "r");
  std::string output;
  char buffer[512];
  while (pipe && fgets(buffer, sizeof buffer, pipe)) output += buffer;
  ASSERT_NE(pipe, nullptr);
  EXPECT_EQ(pclose(pipe), 0) << output;
  EXPECT_EQ(output, "");
  std::ifstream in(dump, std::ios::binary);
  const std::string replayed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (with_kinds_sorted(replayed) != with_kinds_sorted(r.dump)) {
    std::ofstream(r.replay_folder + "/soaked.json", std::ios::binary) << r.dump;
    ADD_FAILURE() << "the replay ends elsewhere: compare " << dump << " with " << r.replay_folder
                  << "/soaked.json";
  }
  if (!HasFailure()) std::system(("rm -rf '" + r.replay_folder + "'").c_str());
}

// The watch over one battle sees what no single frame shows: a second banner, a prize paid twice.
TEST(soak_test, the_battle_watch_sees_a_second_banner_and_a_prize_paid_twice) {
  using testing::with;
  const struct {
    const char* fault;
    int banners;
    int prizes_paid;
    const char* seen;
  } faults[] = {{"none", 1, 1, ""},
                {"a second banner", 2, 0, "a second banner in one battle"},
                {"the prize paid twice", 1, 2, "a battle paid 1200 for a prize of 600"}};
  for (const auto& f : faults) {
    SCOPED_TRACE(f.fault);
    testing::battle_session b;
    battle_watch watch;
    b.open(with({{1, {1, 100}}}), with({{2, {1, 100}}}), 600);
    EXPECT_EQ(watch.check(b.rt()), "");
    for (int i = 0; i < f.banners; ++i) {
      b.rt().destroy_all<battle_end>();
      b.rt().create<battle_end>(0, 0);
      b.frames(1);
      if (i + 1 < f.banners) {
        EXPECT_EQ(watch.check(b.rt()), "");
      }
    }
    b.player().gold[1] += 600 * f.prizes_paid;
    EXPECT_EQ(watch.check(b.rt()), f.seen);
    EXPECT_EQ(check_invariants(b.rt()), "");
  }
}

// A battle that can no longer end: a banner that stays hidden with nothing playing (the player's turns
// go round for ever, every button refusing), or a turn table that gives the turn to no one.
TEST(soak_test, the_battle_watch_sees_a_battle_that_never_ends) {
  using testing::with;
  const struct {
    const char* fault;
    const char* seen;
  } faults[] = {
      {"none", ""},
      {"a banner left hidden", "the banner has stayed hidden 4 frames with no effect playing"},
      {"a turn for no one", "the battle has stood 151 frames with no stack acting and nothing playing"}};
  for (const auto& f : faults) {
    SCOPED_TRACE(f.fault);
    testing::battle_session b;
    battle_watch watch;
    b.open(with({{1, {1, 100}}}), with({{2, {22, 100}}}));
    ASSERT_TRUE(b.until_players_turn());
    if (f.fault == std::string("a banner left hidden")) decide_battle(b.rt(), *b.ctr(), battle_end::victory);
    if (f.fault == std::string("a turn for no one")) b.ctr()->active_army_table.fill({});
    std::string seen;
    for (int frame = 0; frame < 400 && seen.empty(); ++frame) {
      // The player's stack defends whenever it may: the battle goes on, turn after turn.
      if (b.ctr()->players_turn() && b.ctr()->mouse_on == 1)
        b.quick_tap(160, 340);
      else
        b.frames(1);
      seen = watch.check(b.rt());
    }
    EXPECT_EQ(seen, f.seen);
  }
}

// Sent to a rebel party that stands on party 2 under two more, the hero cannot reach the party's centre:
// its walk ends at the nearest point it can stand on, where two such points tie. From every place the
// walk starts, the watch judges the walk the game planned and sees no fault in it.
TEST(soak_test, the_walk_watch_judges_the_walk_the_game_planned) {
  for (int place = 0; place < 24; ++place) {
    SCOPED_TRACE(place);
    testing::map_session m;
    runtime& rt = m.rt();
    entity* sent_to = nullptr;
    for (int k = 0; k < 3; ++k) sent_to = create(rt, "neutral", 1, 0, 331, 416);
    ASSERT_TRUE(sent_to);
    hero& h = m.h();
    const double angle = place * 0.2618;
    h.x = 331 + 300 * std::cos(angle) + place * 0.0731;
    h.y = 416 + 300 * std::sin(angle) + place * 0.0677;
    h.x = std::clamp(h.x, 60.0, rt.scene_w() - 60);
    h.y = std::clamp(h.y, 60.0, rt.scene_h() - 60);
    walk_watch watch;
    m.s.run("frames 1");
    ASSERT_EQ(watch.check(rt), "");
    send_hero(rt, *sent_to, sent_to->x, sent_to->y);
    int still = 0;
    for (int frame = 0; frame < 600 && still < 10; ++frame) {
      m.s.run("frames 1");
      const std::string seen = watch.check(rt);
      ASSERT_EQ(seen, "") << "at frame " << frame;
      still = h.x == h.xprevious && h.y == h.yprevious ? still + 1 : 0;
    }
    EXPECT_EQ(still, 10) << "the walk came to rest";
  }
}

}  // namespace
}  // namespace kingdom
