#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/problem_journal.hpp"
#include "app/report_format.hpp"
#include "data/game_data.hpp"
#include "frontend/report_link.hpp"
#include "platform/storage/report_files.hpp"
#include "shell/message.hpp"
#include "test_files.hpp"
#include "test_session.hpp"

namespace kingdom::testing {
namespace {

// Runs a command; its output, and its exit status (128 + the signal that ended it).
std::string run(const std::string& command, int& status) {
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  std::string out;
  char buffer[512];
  while (pipe && fgets(buffer, sizeof buffer, pipe)) out += buffer;
  status = pipe ? pclose(pipe) : -1;
  status = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
  return out;
}

// A dump with its entity counts in name order: kinds are numbered as a process first meets them, and a
// test process has met them in other orders than the game alone.
std::string kinds_in_order(const std::string& dump) {
  const std::size_t open = dump.find("\"kinds\": {\n"), close = dump.find("}", open);
  if (open == std::string::npos || close == std::string::npos) return dump;
  std::vector<std::string> lines;
  std::istringstream in(dump.substr(open + 11, close - open - 11));
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == ',') line.pop_back();
    lines.push_back(line);
  }
  std::sort(lines.begin(), lines.end());
  std::string sorted;
  for (const std::string& line : lines) sorted += line + "\n";
  return dump.substr(0, open + 11) + sorted + dump.substr(close);
}

// Replays a report as a player sends it to us: the game alone, from the file, to its dump.
std::string replayed_dump(const std::string& report, const std::string& folder) {
  std::ofstream(folder + "/report.txt", std::ios::binary) << report;
  int status = -1;
  const std::string out = run(std::string(KINGDOM_BINARY) + " --headless --script " + folder +
                                  "/report.txt --dump " + folder + "/replayed.json",
                              status);
  EXPECT_EQ(status, 0) << out;
  return kinds_in_order(read_file(folder + "/replayed.json"));
}

// Random play, frame by frame: taps, drags and holds anywhere (the speed button and the report link too),
// keys now and then, for a random number of frames.
void play_at_random(test_session& s, std::mt19937& random, int frames) {
  std::uniform_real_distribution<double> x(0, 1280), y(0, 720);
  std::uniform_int_distribution<int> what(0, 99), wait(0, 40);
  // The random player may quit the game (Escape, then yes): the session ends there.
  for (int done = 0; done < frames && !s.game().stopped();) {
    const int w = what(random);
    std::string line;
    if (w < 40)
      line = "tap " + std::to_string(x(random)) + " " + std::to_string(y(random));
    else if (w < 55)
      line = "press " + std::to_string(x(random)) + " " + std::to_string(y(random)) + "\nframes 3\nmove " +
             std::to_string(x(random)) + " " + std::to_string(y(random)) + "\nframes 3\nrelease";
    else if (w < 58)
      line = "key escape";
    else if (w < 64)
      line = "tap 640 57";  // where a battle has its speed button
    line += "\nframes " + std::to_string(wait(random));
    s.run(line);
    done = static_cast<int>(s.rt().frame());
  }
}

TEST(problem_report_test, a_session_reported_at_a_random_frame_replays_to_the_same_dump) {
  temp_folder work;
  // A new game from its seed, and a game continued from the saved one the menu found.
  std::mt19937 random(20261225);
  for (const bool from_a_save : {false, true}) {
    SCOPED_TRACE(from_a_save ? "continued" : "new game");
    temp_folder saves;
    if (from_a_save) {
      test_session earlier(start_mode::new_game, 1280, 720, 3, saves.path());
      earlier.rt().find<game_data>()->gold[1] = 4321;
      earlier.set_by_hand();
      earlier.run("frames 5\nbackground\nframes 1");
      ASSERT_NE(read_file(saves.path() + "/qor.dat"), "");
    }
    test_session s(from_a_save ? start_mode::menu : start_mode::new_game, 1280, 720, 11, saves.path());
    if (from_a_save) s.run("frames 3\ntap 640 504\nframes 5");
    play_at_random(s, random, std::uniform_int_distribution<int>(600, 6000)(random));
    const std::string report = s.report();
    EXPECT_EQ(report.find("# kingdom: --seed 11 --display 1280x720"), 0u);
    EXPECT_EQ(report.find(saves.path()), std::string::npos) << "a report names no path";
    if (const char* user = std::getenv("USER"); user && *user) {
      EXPECT_EQ(report.find(std::string("/") + user), std::string::npos);
    }
    EXPECT_EQ(report.find("begin qor.dat") != std::string::npos, from_a_save);
    if (from_a_save) {
      EXPECT_NE(report.find("gold=4321"), std::string::npos);
    }
    EXPECT_EQ(replayed_dump(report, work.path()), kinds_in_order(s.dump()));
  }
}

// The toasts on screen, by their words.
std::vector<std::string> toast_words(runtime& rt) {
  std::vector<std::string> words;
  for (const message& m : rt.all<message>()) words.push_back(m.txt);
  return words;
}

// F9 and the menu's link each tell the player where the report went. F9 is no input of the game, so its
// toast travels in the reports after it as a line of its own; the link is a tap, which a replay takes again.
TEST(problem_report_test, a_report_asked_for_shows_a_toast_that_says_where_it_was_kept_and_replays_with_it) {
  temp_folder work;
  const struct {
    const char* road;
    bool by_key;
  } roads[] = {{"F9", true}, {"the menu's link", false}};
  for (const auto& road : roads) {
    SCOPED_TRACE(road.road);
    test_session s(start_mode::menu, 1280, 720, 5);
    s.run("frames 3");
    if (road.by_key) {
      s.game().input().report_problem = true;
      s.run("frames 1");
    } else {
      const report_link* link = s.rt().find<report_link>();
      ASSERT_NE(link, nullptr);
      s.run("tap " + std::to_string(link->x) + " " + std::to_string(link->y));
    }
    EXPECT_EQ(toast_words(s.rt()), std::vector<std::string>{"report kept: problem-report-1.txt"});
    EXPECT_NE(read_file(s.save_folder() + "/problem-report-1.txt"), "");
    s.run("frames 10");
    const std::string report = s.report();
    EXPECT_EQ(report.find("notice report kept: problem-report-1.txt\n") != std::string::npos, road.by_key)
        << report;
    // Replayed with the toast standing: the same screen, the same state.
    EXPECT_EQ(replayed_dump(report, work.path()), kinds_in_order(s.dump()));
    s.run("frames 60");
    EXPECT_TRUE(toast_words(s.rt()).empty()) << "the toast fades as every toast does";
  }
}

TEST(problem_report_test, a_notice_line_shows_its_toast_and_wants_words) {
  test_session s(start_mode::new_game);
  s.run("frames 1\nnotice screenshot kept: screenshot-20270102-221000.png");
  EXPECT_EQ(toast_words(s.rt()), std::vector<std::string>{"screenshot kept: screenshot-20270102-221000.png"});
  std::string error;
  script_runner runner(s.game());
  EXPECT_FALSE(runner.run("notice", error));
  EXPECT_EQ(error, "script line 1: notice takes the words of its toast");
}

TEST(problem_report_test, a_planted_crash_writes_a_report_that_replays_to_the_frame_before_it) {
  temp_folder work;
  const std::string f = work.path();
  const std::string play =
      "frames 30\ntap 640 650\nframes 50\npress 300 300\nframes 10\nmove 700 400\nframes 10\n"
      "release\nframes 500\n";
  std::ofstream(f + "/play.txt") << play;
  int status = -1;
  const std::string out =
      run("mkdir -p " + f + "/saves && KINGDOM_CRASH_AT_FRAME=237 " + KINGDOM_PLANTED_CRASH_BINARY +
              " --headless --assets " KINGDOM_ASSETS " --start new --seed 9 --save-dir " + f +
              "/saves --script " + f + "/play.txt",
          status);
  EXPECT_NE(status, 0) << out;  // ended by the signal (or, under a sanitizer, by its report)
  EXPECT_NE(out.find("a problem report is in the data folder"), std::string::npos) << out;
  const std::string report = read_file(f + "/saves/problem-report-1.txt");
  ASSERT_NE(report.find("\n# reported: the game crashed\n"), std::string::npos) << report;
  // The same input in the game itself, up to the last frame that ran whole.
  test_session s(start_mode::new_game, 1280, 720, 9);
  s.run(
      "frames 30\ntap 640 650\nframes 50\npress 300 300\nframes 10\nmove 700 400\nframes 10\nrelease\n"
      "frames " +
      std::to_string(236 - 102));
  ASSERT_EQ(s.rt().frame(), 236u);
  EXPECT_EQ(replayed_dump(report, f), kinds_in_order(s.dump()));
}

TEST(problem_report_test, a_broken_rule_in_the_released_game_is_reported_once) {
  test_session s(start_mode::new_game, 1280, 720, 4);
  s.run("frames 10");
  s.rt().find<game_data>()->gold[1] = -5;
  // The rules are checked about once a second.
  s.run("frames 32");
  const std::string report = read_file(s.save_folder() + "/problem-report-1.txt");
  EXPECT_NE(report.find("# reported: the game found a fault: gold below 0"), std::string::npos) << report;
  s.run("frames 5");
  EXPECT_EQ(read_file(s.save_folder() + "/problem-report-2.txt"), "");
}

TEST(problem_report_test, a_session_that_outgrows_the_memory_keeps_its_newest_input_and_says_so) {
  problem_journal journal;
  journal.start("# kingdom: --seed 1\n");
  input_state in;
  // A drag moving every frame, 16 bytes a line or more, well past the 4 MiB kept.
  long long frames = 0;
  for (; frames < 400000; ++frames) {
    in.raw_x = static_cast<double>(frames % 1000);
    in.raw_y = static_cast<double>(frames / 1000);
    journal.frame(in);
    journal.frame_run();
  }
  const std::string report = journal.report("a test");
  EXPECT_EQ(
      report.find("# kingdom: --seed 1\n# reported: a test\n# this session outgrew the report's memory"), 0u);
  EXPECT_LE(report.size(), problem_journal::capacity + 1024);
  // Whole lines from the first kept on, down to the last frame.
  const std::size_t first = report.find("\nmove ");
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(report.find("move 999 399\nframes 1\n"), std::string::npos);
  EXPECT_EQ(report.find("move 0 0\n"), std::string::npos);
}

TEST(problem_report_test, the_data_folder_keeps_the_last_three_reports) {
  temp_folder folder;
  std::string where;
  for (const char* text : {"one\n", "two\n", "three\n", "four\n"})
    ASSERT_TRUE(keep_report_file(folder.path(), text, where)) << where;
  EXPECT_EQ(where, folder.path() + "/problem-report-1.txt");
  EXPECT_EQ(read_file(folder.path() + "/problem-report-1.txt"), "four\n");
  EXPECT_EQ(read_file(folder.path() + "/problem-report-2.txt"), "three\n");
  EXPECT_EQ(read_file(folder.path() + "/problem-report-3.txt"), "two\n");
  EXPECT_FALSE(std::ifstream(folder.path() + "/problem-report-4.txt").good());
  EXPECT_FALSE(keep_report_file(folder.path() + "/missing", "five\n", where));
}

TEST(problem_report_test, a_saved_game_that_is_not_plain_lines_travels_in_hexadecimal) {
  for (const std::string& save :
       {std::string("[game_data]\ngold=1800\n"), std::string("\x01\xff[x]\nend qor.dat\n"),
        std::string("no newline at the end")}) {
    const std::string head = report_head("--seed 1", true, save);
    bool has = false;
    std::string back, error;
    ASSERT_TRUE(saved_game_of_script(head + "frames 3\n", has, back, error)) << error;
    EXPECT_TRUE(has);
    EXPECT_EQ(back, save);
  }
  bool has = true;
  std::string back, error;
  EXPECT_FALSE(saved_game_of_script("begin qor.dat hex\nzz\nend qor.dat\n", has, back, error));
  EXPECT_FALSE(saved_game_of_script("begin qor.dat\n[game_data]\n", has, back, error));
  EXPECT_EQ(error, "the saved game's block has no \"end qor.dat\"");
}

}  // namespace
}  // namespace kingdom::testing
