#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/resume_journal.hpp"
#include "battle/army_in_battle.hpp"
#include "battle/attack.hpp"
#include "battle/battle_anim.hpp"
#include "battle/battle_ctr.hpp"
#include "battle/battle_damage.hpp"
#include "battle/battle_death.hpp"
#include "battle/battle_end.hpp"
#include "battle/battle_magic.hpp"
#include "battle/spell.hpp"
#include "castle/castle_ctr.hpp"
#include "castle/castle_ctr_b.hpp"
#include "frontend/tutorial.hpp"
#include "platform/storage/journal_file.hpp"
#include "shell/message_yes_no.hpp"
#include "test_session.hpp"
#include "world/castle.hpp"

namespace kingdom {
namespace {

using testing::temp_folder;
using testing::test_session;

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void write_file(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

bool file_there(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

std::string journal_path(const std::string& folder) {
  return folder + "/" + journal_file::file_name;
}

// "" when two dumps are the same, else their first lines that differ, with the line's number.
std::string difference(const std::string& got, const std::string& want) {
  std::istringstream a(got), b(want);
  std::string la, lb, out;
  int differing = 0;
  for (int n = 1; (std::getline(a, la) ? 1 : 0) | (std::getline(b, lb) ? 1 : 0);
       ++n, la.clear(), lb.clear()) {
    if (la == lb) continue;
    out += "line " + std::to_string(n) + ": " + la + "  (wanted " + lb + ")\n";
    if (++differing == 5) break;
  }
  return out;
}

// A saved game of a strong hero at the top level, with mana and gold: every party may be fought, and
// spells cast.
std::string strong_save() {
  std::string text = "[game_data]\ngold=90000\nlevel=10\n[castle_section]\n";
  for (int k = 1; k <= 7; ++k)
    text += "army_amount" + std::to_string(k) + "=10000\ncastle_slot_army_id" + std::to_string(k) +
            "=0\ncastle_slot_army_amount" + std::to_string(k) + "=0\nbuilding" + std::to_string(k) + "=" +
            (k <= 3 ? "1" : "0") + "\n";
  text += "[hero_section]\n";
  for (int k = 1; k <= 7; ++k)
    text += "slot_army_id" + std::to_string(k) + "=" + std::to_string(k <= 4 ? 20 + k : 0) +
            "\nslot_army_amount" + std::to_string(k) + "=" + (k <= 4 ? "100" : "0") + "\n";
  text += "max_mana=80\ncurrent_mana=80\n[neutral_section]\n";
  for (int n = 1; n <= 40; ++n) text += "neutralID" + std::to_string(n) + "=1\n";
  return text;
}

// What stands on the screen: the kill table's rows.
std::string screen_of(const runtime& rt) {
  if (const battle_end* banner = rt.find<battle_end>(); banner && banner->visible)
    return "victory or defeat banner";
  if (const battle_magic* magic = rt.find<battle_magic>();
      magic && (magic->spell_active > 0 || magic->draw_magic >= 0))
    return "battle, mid-spell";
  if (rt.exists<battle_anim>() || rt.exists<battle_damage>() || rt.exists<battle_death>())
    return "battle, mid-exchange";
  if (rt.exists<battle_ctr>()) return "battle";
  if (rt.exists<castle_ctr>() || rt.exists<castle_ctr_b>()) return "castle screens";
  if (rt.exists<tutorial>()) return "map, in the tutorial";
  return "map";
}

// The next few lines of a random player: taps and drags anywhere, now and then Back (which asks before it
// quits; the random player says no). In a battle it mostly plays it: an enemy stack, the attack
// button, the spell book and its spells, so that battles are fought to their end. A tap and a key are
// written out frame by frame, so that every frame is one the test sees end.
std::vector<std::string> random_step(const runtime& rt, std::mt19937& random) {
  std::uniform_real_distribution<double> x(0, 1280), y(0, 720);
  std::uniform_int_distribution<int> what(0, 99), wait(1, 40);
  std::vector<std::string> lines;
  auto at = [&] { return std::to_string(x(random)) + " " + std::to_string(y(random)); };
  auto tap = [&](const std::string& press) {
    for (const std::string& line : {press, std::string("frames 1"), std::string("release")})
      lines.push_back(line);
  };
  auto scene_tap = [&](double sx, double sy) {
    tap("scene_press " + std::to_string(sx) + " " + std::to_string(sy));
  };
  const int w = what(random);
  if (const message_yes_no* dialog = rt.find<message_yes_no>()) {
    // The random player never quits: the table's kills come from games that are still going.
    scene_tap(dialog->x + 125, dialog->y);
  } else if (rt.exists<battle_ctr>() && w < 75) {
    std::vector<const entity*> aims;
    for (const army_in_battle& a : rt.all<army_in_battle>())
      if (a.x > rt.view().x + 320) aims.push_back(&a);
    for (const spell& sp : rt.all<spell>()) aims.push_back(&sp);
    if (const battle_magic* magic = rt.find<battle_magic>(); magic && w < 20) aims.push_back(magic);
    if (const attack* button = rt.find<attack>(); button && w < 40) aims.push_back(button);
    if (aims.empty()) {
      tap("press " + at());
    } else {
      const entity* aim = aims[std::uniform_int_distribution<std::size_t>(0, aims.size() - 1)(random)];
      scene_tap(aim->x, aim->y);
    }
  } else if ((rt.exists<castle_ctr>() || rt.exists<castle_ctr_b>()) && w < 12) {
    // Back closes the castle's screens as their own close does.
    for (const char* line : {"key_press back", "frames 1", "key_release back"}) lines.push_back(line);
  } else if (const castle* home = rt.find<castle>(); home && !rt.exists<castle_ctr>() && w < 6) {
    const rect box = home->bounds();
    scene_tap((box.left + box.right) / 2, (box.top + box.bottom) / 2);
  } else if (w < 45) {
    tap("press " + at());
  } else if (w < 60) {
    for (const std::string& line : {"press " + at(), std::string("frames 3"), "move " + at(),
                                    std::string("frames 3"), std::string("release")})
      lines.push_back(line);
  } else if (w < 62) {
    for (const char* line : {"key_press back", "frames 1", "key_release back"}) lines.push_back(line);
  } else if (w < 67) {
    tap("press 640 57");
  }
  lines.push_back("frames " + std::to_string(wait(random)));
  return lines;
}

// The journal and the saved game as a kill at one frame leaves them, and what the game showed then.
struct kill_point {
  std::string journal, save, screen;
  long long frame = 0;
  std::int64_t ms = 0;
};

// The session's own state each time its journal reached the disk, by the journal's size then.
struct journaled_state {
  std::string dump;
  std::int64_t ms = 0;
};

// Plays at random for `frames` frames, a frame at a time, keeping the state at every flush of the journal
// and a kill point at each frame of `kill_frames` (in order).
void play_and_kill(test_session& s, const std::string& folder, std::mt19937& random, long long frames,
                   const std::vector<long long>& kill_frames, std::map<std::size_t, journaled_state>& states,
                   std::vector<kill_point>& kills) {
  const std::string path = journal_path(folder);
  std::size_t size = 0;
  std::size_t next_kill = 0;
  auto after_frame = [&] {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && static_cast<std::size_t>(st.st_size) != size) {
      size = static_cast<std::size_t>(st.st_size);
      states[size] = {s.dump(), s.rt().now_ms()};
    }
    // A game that ended normally has no journal left to kill.
    if (!file_there(path)) return;
    auto kill = [&] {
      kills.push_back({read_file(path), read_file(folder + "/qor.dat"), screen_of(s.rt()),
                       static_cast<long long>(s.rt().frame()), s.rt().now_ms()});
    };
    for (; next_kill < kill_frames.size() && kill_frames[next_kill] <= static_cast<long long>(s.rt().frame());
         ++next_kill)
      kill();
    // The banner stands for a moment only (the next tap closes it): there a frame is killed one time in
    // eight besides.
    if (screen_of(s.rt()) == "victory or defeat banner" && random() % 8 == 0) kill();
  };
  while (!s.game().stopped() && static_cast<long long>(s.rt().frame()) < frames) {
    for (const std::string& line : random_step(s.rt(), random)) {
      if (s.game().stopped()) return;
      if (line.rfind("frames ", 0) == 0) {
        for (int n = std::stoi(line.substr(7)); n > 0 && !s.game().stopped(); --n) {
          s.run("frames 1");
          after_frame();
        }
      } else {
        s.run(line);
      }
    }
  }
}

// The game continued from a kill point in a folder of its own: its state, and whether it resumed.
struct resumed_game {
  std::string dump;
  bool resumed = false;
};

resumed_game continue_from(const kill_point& kill, std::uint64_t seed) {
  temp_folder folder;
  write_file(journal_path(folder.path()), kill.journal);
  if (!kill.save.empty()) write_file(folder.path() + "/qor.dat", kill.save);
  // Another seed: the journal's own must win.
  test_session s(start_mode::continue_game, 1280, 720, seed + 1000, folder.path());
  return {s.dump(), s.game().resumed()};
}

TEST(resume_journal_test, a_game_killed_at_any_frame_continues_as_it_stood_at_its_journals_last_frame) {
  struct scenario {
    const char* name;
    start_mode start;
    bool strong;
    std::uint64_t seed;
    long long frames;
    int kills;
  };
  // A new game in its tutorial, and continued games of a strong hero whose taps start battles, spells and
  // castle visits.
  const scenario scenarios[] = {
      {"new game A", start_mode::new_game, false, 3, 3000, 40},
      {"new game B", start_mode::new_game, false, 4, 3000, 40},
      {"strong hero A", start_mode::continue_game, true, 5, 5000, 50},
      {"strong hero B", start_mode::continue_game, true, 9, 5000, 50},
      {"strong hero C", start_mode::continue_game, true, 13, 5000, 50},
      {"strong hero D", start_mode::continue_game, true, 17, 5000, 50},
  };
  std::map<std::string, int> by_screen;
  int kills_made = 0;
  for (const scenario& sc : scenarios) {
    SCOPED_TRACE(sc.name);
    std::mt19937 random(static_cast<unsigned>(sc.seed));
    temp_folder folder;
    if (sc.strong) write_file(folder.path() + "/qor.dat", strong_save());
    test_session s(sc.start, 1280, 720, sc.seed, folder.path());
    std::uniform_int_distribution<long long> frame(40, sc.frames);
    std::vector<long long> kill_frames;
    for (int k = 0; k < sc.kills; ++k) kill_frames.push_back(frame(random));
    std::sort(kill_frames.begin(), kill_frames.end());
    std::map<std::size_t, journaled_state> states;
    std::vector<kill_point> kills;
    play_and_kill(s, folder.path(), random, sc.frames, kill_frames, states, kills);
    for (const kill_point& kill : kills) {
      SCOPED_TRACE("killed at frame " + std::to_string(kill.frame) + ", " + kill.screen);
      const auto state = states.find(kill.journal.size());
      ASSERT_NE(state, states.end()) << "the journal on the disk is one the session never flushed";
      EXPECT_LE(kill.ms - state->second.ms, 1000) << "more than a second of play is lost";
      const resumed_game back = continue_from(kill, sc.seed);
      EXPECT_TRUE(back.resumed);
      EXPECT_EQ(difference(back.dump, state->second.dump), "");
      ++by_screen[kill.screen];
      ++kills_made;
    }
  }
  std::printf("%d kills:", kills_made);
  for (const auto& [screen, count] : by_screen) std::printf(" %s %d;", screen.c_str(), count);
  std::printf("\n");
  EXPECT_GE(kills_made, 200);
  for (const char* screen : {"map", "map, in the tutorial", "castle screens", "battle, mid-exchange",
                             "battle, mid-spell", "victory or defeat banner"})
    EXPECT_GT(by_screen[screen], 0) << "no kill came with the " << screen << " up";
}

}  // namespace
}  // namespace kingdom
