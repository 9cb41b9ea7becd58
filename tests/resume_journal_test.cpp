#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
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
#include "frontend/continue_button.hpp"
#include "frontend/tutorial.hpp"
#include "platform/storage/journal_file.hpp"
#include "run_binary.hpp"
#include "save/save_format.hpp"
#include "shell/message_yes_no.hpp"
#include "test_files.hpp"
#include "test_session.hpp"
#include "world/castle.hpp"

namespace kingdom {
namespace {

using testing::read_file;
using testing::temp_folder;
using testing::test_session;
using testing::write_file;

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
    scene_tap(dialog->x + 125, dialog->y - 40);
  } else if (rt.exists<battle_ctr>() && w < 75) {
    std::vector<const entity*> aims;
    for (const army_in_battle& a : rt.all<army_in_battle>())
      if (a.x > rt.view().x + 320) aims.push_back(&a);
    for (const spell& sp : rt.all<spell>()) aims.push_back(&sp);
    if (const battle_magic* magic = rt.find<battle_magic>(); magic && w < 35) aims.push_back(magic);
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

namespace kingdom {
namespace {

// A journal's lines checked again after they were edited, as a journal written so would be.
std::string rechecked(const std::string& journal) {
  std::string out;
  std::uint32_t check = 0;
  std::istringstream in(journal);
  for (std::string line; std::getline(in, line);) {
    const std::string text = line.substr(9);
    check = journal_check(check, text);
    char digits[16];
    std::snprintf(digits, sizeof digits, "%08x ", static_cast<unsigned>(check));
    out += digits + text + "\n";
  }
  return out;
}

// A short session of a strong hero played at random in `folder`, let go without ending: its journal
// stays, whole to its last frame. Returns the session's state at the end.
std::string play_a_while(const std::string& folder, std::uint64_t seed, long long frames) {
  write_file(folder + "/qor.dat", strong_save());
  test_session s(start_mode::continue_game, 1280, 720, seed, folder);
  std::mt19937 random(static_cast<unsigned>(seed));
  while (!s.game().stopped() && static_cast<long long>(s.rt().frame()) < frames)
    for (const std::string& line : random_step(s.rt(), random)) s.run(line);
  return s.dump();
}

// The state of a game continued in `folder`, and whether it came from the journal.
resumed_game continue_in(const std::string& folder) {
  test_session s(start_mode::continue_game, 1280, 720, 99, folder);
  return {s.dump(), s.game().resumed()};
}

TEST(resume_journal_test, a_journal_cut_at_every_byte_of_its_last_line_resumes_to_the_line_before) {
  temp_folder played;
  const std::string whole_state = play_a_while(played.path(), 21, 400);
  const std::string journal = read_file(journal_path(played.path()));
  ASSERT_FALSE(journal.empty());
  ASSERT_EQ(journal.back(), '\n');
  const std::size_t last_line = journal.rfind('\n', journal.size() - 2) + 1;
  ASSERT_NE(journal.substr(last_line).find(" frames "), std::string::npos)
      << "the journal ends on its frames";

  temp_folder whole;
  write_file(whole.path() + "/qor.dat", strong_save());
  write_file(journal_path(whole.path()), journal);
  EXPECT_EQ(difference(continue_in(whole.path()).dump, whole_state), "");

  temp_folder before;
  write_file(before.path() + "/qor.dat", strong_save());
  write_file(journal_path(before.path()), journal.substr(0, last_line));
  const resumed_game line_before = continue_in(before.path());
  ASSERT_TRUE(line_before.resumed);
  for (std::size_t cut = last_line + 1; cut < journal.size(); ++cut) {
    SCOPED_TRACE("cut after " + std::to_string(cut) + " of " + std::to_string(journal.size()) + " bytes");
    temp_folder torn;
    write_file(torn.path() + "/qor.dat", strong_save());
    write_file(journal_path(torn.path()), journal.substr(0, cut));
    const resumed_game back = continue_in(torn.path());
    EXPECT_TRUE(back.resumed);
    EXPECT_EQ(difference(back.dump, line_before.dump), "");
    // The torn line is cut off on the disk too, and the game goes on from the line before it.
    EXPECT_EQ(read_file(journal_path(torn.path())), journal.substr(0, last_line));
  }
}

TEST(resume_journal_test, a_journal_that_cannot_be_trusted_is_set_aside_and_continue_plays_the_saved_game) {
  temp_folder played;
  play_a_while(played.path(), 23, 300);
  const std::string journal = read_file(journal_path(played.path()));
  const std::size_t head_end = journal.find(" # input\n");
  ASSERT_NE(head_end, std::string::npos);
  std::string other_version = journal;
  other_version.replace(other_version.find("journal ") + 8, 5, "9.9.9");
  other_version = rechecked(other_version);
  std::string damaged = journal;
  damaged[journal.size() / 2 + 20] ^= 0x01;
  const std::string outgrown = rechecked(journal + "00000000 # outgrown\n");
  struct planted {
    const char* what;
    std::string bytes;
    bool link, folder;
    const char* why;
  };
  const planted cases[] = {
      {"another version's", other_version, false, false,
       "its journal was written by another version of the game (9.9.9)"},
      {"damaged in the middle", damaged, false, false, "its journal is damaged at line"},
      {"cut short in its head", journal.substr(0, head_end - 20), false, false,
       "its journal was cut short in its head"},
      {"outgrown", outgrown, false, false, "its journal outgrew its room"},
      {"no journal at all", "not a journal\nat all\n", false, false, "its journal is not one of this game's"},
      {"empty", "", false, false, "its journal is empty"},
      {"a link to a whole journal", journal, true, false, "its journal is a link"},
      {"a folder", "", false, true, "its journal is not a file"},
  };
  // The game a plain Continue gives, with no journal there.
  temp_folder plain;
  write_file(plain.path() + "/qor.dat", strong_save());
  const std::string from_the_save = continue_in(plain.path()).dump;
  for (const planted& p : cases) {
    SCOPED_TRACE(p.what);
    temp_folder folder, elsewhere;
    write_file(folder.path() + "/qor.dat", strong_save());
    const std::string path = journal_path(folder.path());
    const std::string target = elsewhere.path() + "/whole.journal";
    if (p.link) {
      write_file(target, p.bytes);
      ASSERT_EQ(::symlink(target.c_str(), path.c_str()), 0);
    } else if (p.folder) {
      ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
    } else {
      write_file(path, p.bytes);
    }
    {
      // The menu says what was not restored, under its continue button.
      test_session menu(start_mode::menu, 1280, 720, 5, folder.path());
      EXPECT_FALSE(menu.rt().resume_offered());
      EXPECT_NE(menu.rt().resume_note().find(p.why), std::string::npos) << menu.rt().resume_note();
    }
    const resumed_game back = continue_in(folder.path());
    EXPECT_FALSE(back.resumed);
    EXPECT_EQ(difference(back.dump, from_the_save), "");
    EXPECT_EQ(read_file(folder.path() + "/qor.dat"), strong_save()) << "the saved game is never changed";
    if (p.link) {
      EXPECT_EQ(read_file(target), p.bytes) << "nothing was written through the link";
    }
    if (!p.folder) {
      EXPECT_FALSE(file_there(path + ".aside") && p.link) << "a link is removed, not kept";
      EXPECT_EQ(file_there(path + ".aside"), !p.link);
    }
  }
}

TEST(resume_journal_test, a_journal_played_on_another_display_is_set_aside) {
  temp_folder folder;
  play_a_while(folder.path(), 25, 200);
  test_session wider(start_mode::continue_game, 2340, 1080, 5, folder.path());
  EXPECT_FALSE(wider.game().resumed());
  EXPECT_TRUE(file_there(journal_path(folder.path()) + ".aside"));
}

TEST(resume_journal_test, a_journal_played_at_another_density_or_with_a_notch_is_set_aside) {
  for (const char* other : {"--density 2", "--insets 47,0,47,21"}) {
    SCOPED_TRACE(other);
    temp_folder folder;
    play_a_while(folder.path(), 25, 200);
    write_file(folder.path() + "/nothing.txt", "");
    int status = 0;
    const std::string out =
        testing::run_binary(std::string("--headless --start continue ") + other + " --save-dir " +
                                folder.path() + " --script " + folder.path() + "/nothing.txt",
                            status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("its journal was played on a display of another density or shape"), std::string::npos)
        << out;
    EXPECT_TRUE(file_there(journal_path(folder.path()) + ".aside"));
  }
}

}  // namespace
}  // namespace kingdom

namespace kingdom {
namespace {

TEST(resume_journal_test, a_replayed_journal_writes_none_of_the_players_files) {
  // A session that won a battle, and so saved, before it was killed.
  std::unique_ptr<temp_folder> played;
  std::uint64_t seed = 30;
  for (; seed < 40; ++seed) {
    played = std::make_unique<temp_folder>();
    play_a_while(played->path(), seed, 3000);
    if (read_file(played->path() + "/qor.dat") != strong_save()) break;
  }
  ASSERT_LT(seed, 40u) << "no random session saved";
  temp_folder folder;
  // The saved game as the session left it, marked: a save made by the replay would drop the mark.
  const std::string kept = read_file(played->path() + "/qor.dat") + "; kept as the session left it\n";
  write_file(folder.path() + "/qor.dat", kept);
  write_file(journal_path(folder.path()), read_file(journal_path(played->path())));
  const resumed_game back = continue_in(folder.path());
  EXPECT_TRUE(back.resumed);
  EXPECT_EQ(read_file(folder.path() + "/qor.dat"), kept);
  EXPECT_FALSE(file_there(folder.path() + "/problem-report-1.txt"));
}

TEST(resume_journal_test, the_journal_goes_when_the_player_quits_and_stays_through_the_background) {
  temp_folder folder;
  test_session s(start_mode::new_game, 1280, 720, 3, folder.path());
  s.run("frames 40\nbackground\nframes 1");
  EXPECT_TRUE(file_there(journal_path(folder.path()))) << "the app may be killed in the background";
  s.run("key back\nframes 2");
  const message_yes_no* dialog = s.rt().find<message_yes_no>();
  ASSERT_NE(dialog, nullptr);
  s.run("scene_tap " + std::to_string(dialog->x - 125) + " " + std::to_string(dialog->y - 40) + "\nframes 2");
  ASSERT_TRUE(s.game().stopped());
  EXPECT_FALSE(file_there(journal_path(folder.path())));
}

TEST(resume_journal_test, the_journal_is_on_the_disk_in_the_frame_of_each_save) {
  temp_folder folder;
  test_session s(start_mode::new_game, 1280, 720, 3, folder.path());
  s.run("frames 10");
  const std::size_t before = read_file(journal_path(folder.path())).size();
  // Going to the background saves the game: the frames since the last flush reach the disk with it.
  s.run("background\nframes 1");
  const std::string after = read_file(journal_path(folder.path()));
  EXPECT_GT(after.size(), before);
  EXPECT_NE(after.find(" background\n"), std::string::npos);
}

TEST(resume_journal_test, the_menus_continue_resumes_a_journal_even_before_the_first_save) {
  temp_folder folder;
  std::string state;
  {
    // A launch as a player makes it: the menu, its new game, the intro and a while on the map.
    test_session s(start_mode::menu, 1280, 720, 3, folder.path());
    s.run("frames 5\ntap 640 648\nframes 1");
    for (int frame = 0; frame < 2000 && s.rt().scene_name() != "main_map"; ++frame) s.run("frames 1");
    ASSERT_EQ(s.rt().scene_name(), "main_map");
    s.run("tap 900 400\nframes 100");
    state = s.dump();
  }
  ASSERT_FALSE(file_there(folder.path() + "/qor.dat"));
  test_session menu(start_mode::menu, 1280, 720, 8, folder.path());
  menu.run("frames 5");
  ASSERT_TRUE(menu.rt().resume_offered());
  const continue_button* button = menu.rt().find<continue_button>();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->image.alpha, 1) << "the button is not faded: there is a game to continue";
  menu.run("scene_tap " + std::to_string(button->x) + " " + std::to_string(button->y));
  EXPECT_TRUE(menu.game().resumed());
  EXPECT_EQ(difference(menu.dump(), state), "");
}

}  // namespace
}  // namespace kingdom

namespace kingdom {
namespace {

// A journal store in memory, as the page's or the disk's would hold it.
class memory_journal : public journal_store {
 public:
  std::string bytes;
  int appends = 0;
  bool load(std::string& out, std::string& why) override {
    why.clear();
    out = bytes;
    return !bytes.empty();
  }
  bool start(const std::string& head, std::string&) override {
    bytes = head;
    return true;
  }
  bool keep_first(std::size_t size, std::string&) override {
    bytes.resize(size);
    return true;
  }
  bool append(const std::string& more, std::string&) override {
    bytes += more;
    ++appends;
    return true;
  }
  void end() override { bytes.clear(); }
  void set_aside() override { bytes.clear(); }
};

TEST(resume_journal_test,
     a_journal_reads_back_every_frame_it_was_given_and_one_that_outgrows_its_room_says_so) {
  struct row {
    const char* what;
    long long frames;
    bool trusted;
  };
  // A drag moving every frame writes two lines a frame: 400000 frames of it are far past the room.
  for (const row& r : {row{"a minute of dragging", 1800, true}, row{"hours of dragging", 400000, false}}) {
    SCOPED_TRACE(r.what);
    memory_journal store;
    journal_writer writer;
    writer.begin("1.2.3", "# kingdom: --seed 1 --display 1280x720 --start new\n");
    std::string why;
    ASSERT_TRUE(writer.attach(store, why)) << why;
    input_state in;
    for (long long frame = 0; frame < r.frames; ++frame) {
      in.raw_x = static_cast<double>(frame % 1000);
      in.raw_y = static_cast<double>(frame / 1000);
      writer.frame(in, true);
      writer.frame_run();
      if (frame % 30 == 29 || writer.wants_flush()) {
        ASSERT_TRUE(writer.flush(why)) << why;
      }
    }
    ASSERT_TRUE(writer.flush(why)) << why;
    EXPECT_LE(store.bytes.size(), journal_writer::room);
    const journal_reading read = read_journal(store.bytes, "1.2.3");
    EXPECT_EQ(read.trusted, r.trusted) << read.why;
    if (r.trusted) {
      EXPECT_EQ(read.frames, r.frames);
      EXPECT_EQ(read.whole_size, store.bytes.size());
      EXPECT_EQ(read.script.rfind("# kingdom: --seed 1 --display 1280x720 --start new\n", 0), 0u);
    } else {
      EXPECT_EQ(read.why, "outgrew its room");
    }
  }
}

TEST(resume_journal_test, continue_after_a_journal_set_aside_says_so_on_the_map) {
  temp_folder folder;
  write_file(folder.path() + "/qor.dat", strong_save());
  write_file(journal_path(folder.path()), "00000000 small-kingdom resume journal 0.0.1\n");
  test_session s(start_mode::continue_game, 1280, 720, 5, folder.path());
  s.run("frames 3");
  EXPECT_FALSE(s.game().resumed());
  EXPECT_NE(s.dump().find("play since the last save was not restored: its journal"), std::string::npos);
}

}  // namespace
}  // namespace kingdom

namespace kingdom {
namespace {

TEST(resume_journal_test, a_journal_of_another_saved_game_is_set_aside_and_continue_plays_the_one_there) {
  temp_folder played;
  play_a_while(played.path(), 27, 300);
  // Another game's save put in its place: a whole journal, but not of this saved game.
  std::string other = strong_save();
  other.replace(other.find("gold=90000"), 10, "gold=12345");
  temp_folder folder, plain;
  for (const std::string& f : {folder.path(), plain.path()}) write_file(f + "/qor.dat", other);
  write_file(journal_path(folder.path()), read_file(journal_path(played.path())));
  test_session s(start_mode::continue_game, 1280, 720, 99, folder.path());
  EXPECT_FALSE(s.game().resumed());
  EXPECT_EQ(difference(s.dump(), continue_in(plain.path()).dump), "");
  EXPECT_TRUE(file_there(journal_path(folder.path()) + ".aside"));
  EXPECT_EQ(read_file(folder.path() + "/qor.dat"), other);
}

}  // namespace
}  // namespace kingdom

namespace kingdom {
namespace {

// The device's storage, with a kill point taken at the very instants a save replaces the saved game:
// just before its file is written, and just after it is renamed into place.
class storage_killed_at_saves : public ini_storage {
 public:
  storage_killed_at_saves(ini_storage& device, std::string folder)
      : device_(device), folder_(std::move(folder)) {}
  std::vector<kill_point> kills;

  bool exists(std::string_view file) override { return device_.exists(file); }
  void remove(std::string_view file) override { device_.remove(file); }
  void open(std::string_view file, bool fresh) override {
    saving_ = fresh && file == save_format::file_name;
    device_.open(file, fresh);
  }
  void write_real(std::string_view section, std::string_view key, double value) override {
    device_.write_real(section, key, value);
  }
  double read_real(std::string_view section, std::string_view key, double fallback) override {
    return device_.read_real(section, key, fallback);
  }
  bool has_section(std::string_view section) override { return device_.has_section(section); }
  void close() override {
    if (saving_) kill("killed just before a save is written");
    device_.close();
    if (saving_) kill("killed just after a save replaced the saved game");
    saving_ = false;
  }
  std::string damage(std::string_view file) override { return device_.damage(file); }
  bool stored_text(std::string_view file, std::string& text) override {
    return device_.stored_text(file, text);
  }
  std::string write_failure() const override { return device_.write_failure(); }

 private:
  void kill(const char* moment) {
    kills.push_back({read_file(journal_path(folder_)), read_file(folder_ + "/qor.dat"), moment, 0, 0});
  }

  ini_storage& device_;
  std::string folder_;
  bool saving_ = false;
};

class platform_killed_at_saves : public headless_platform {
 public:
  explicit platform_killed_at_saves(const std::string& folder)
      : headless_platform(1280, 720, KINGDOM_ASSETS, folder),
        storage_(headless_platform::device_storage(), folder) {}
  ini_storage& device_storage() override { return storage_; }
  std::vector<kill_point>& kills() { return storage_.kills; }

 private:
  storage_killed_at_saves storage_;
};

TEST(resume_journal_test, a_game_killed_in_the_middle_of_a_save_continues_from_the_frame_that_saved) {
  temp_folder folder;
  write_file(folder.path() + "/qor.dat", strong_save());
  platform_killed_at_saves host(folder.path());
  session game(host, host.local_advert_service(), host.local_analytics(), false);
  const std::uint64_t seed = 31;
  game.rt().set_fixed_seed(seed);
  options o;
  o.seed = seed;
  o.start = start_mode::continue_game;
  game.keep_problem_journal(replay_options(o) + " --fresh-folder");
  game.flush_journal_on_game_time();
  game.start(start_mode::continue_game);
  script_runner runner(game);
  std::string error;
  // Each kill point, and the game's state after the frame it came in.
  std::vector<std::pair<kill_point, std::string>> kills;
  std::mt19937 random(static_cast<unsigned>(seed));
  while (!game.stopped() && game.rt().frame() < 8000 && kills.size() < 12) {
    for (const std::string& line : random_step(game.rt(), random)) {
      if (game.stopped()) break;
      const bool frames = line.rfind("frames ", 0) == 0;
      for (int n = frames ? std::stoi(line.substr(7)) : 1; n > 0 && !game.stopped(); --n) {
        ASSERT_TRUE(runner.run(frames ? "frames 1" : line, error)) << error;
        for (kill_point& kill : host.kills()) kills.emplace_back(std::move(kill), dump_state(game));
        host.kills().clear();
      }
    }
  }
  ASSERT_GE(kills.size(), 4u) << "the random player made too few saves";
  for (const auto& [kill, after_the_save] : kills) {
    SCOPED_TRACE(kill.screen);
    const resumed_game back = continue_from(kill, seed);
    EXPECT_TRUE(back.resumed) << "the journal was set aside";
    EXPECT_EQ(difference(back.dump, after_the_save), "");
  }
}

}  // namespace
}  // namespace kingdom
