#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "app/resume_journal.hpp"
#include "app/session.hpp"
#include "platform/storage/journal_file.hpp"
#include "run_binary.hpp"
#include "test_files.hpp"
#include "test_session.hpp"

namespace kingdom {
namespace {

using testing::read_file;
using testing::temp_folder;
using testing::write_file;

long long size_of(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

// A long script of taps and drags over the display, the same for every run: the hero walks, fights and
// visits the castle at the taps' whim.
std::string long_script(unsigned seed, int steps) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> x(0, 1280), y(0, 720);
  std::uniform_int_distribution<int> what(0, 9), wait(1, 30);
  std::string script;
  for (int i = 0; i < steps; ++i) {
    const std::string at = std::to_string(x(random)) + " " + std::to_string(y(random));
    if (what(random) < 7)
      script += "press " + at + "\nframes 1\nrelease\n";
    else
      script += "press " + at + "\nframes 3\nmove " + std::to_string(x(random)) + " " +
                std::to_string(y(random)) + "\nframes 3\nrelease\n";
    script += "frames " + std::to_string(wait(random)) + "\n";
  }
  return script;
}

// Starts `command` in a process group of its own (a window's Xvfb with it), returns its id.
pid_t start(const std::string& command) {
  const pid_t child = fork();
  if (child == 0) {
    setpgid(0, 0);
    execl("/bin/sh", "sh", "-c", ("exec " + command + " >/dev/null 2>&1").c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  return child;
}

// What a kill in the middle of a session leaves, checked: the game continued from the folder ends where
// the journal's own replay, as a problem report replays, ends. "" when it does, else why not.
std::string continue_after_kill(const std::string& folder, const std::string& work) {
  const std::string journal = read_file(folder + "/" + journal_file::file_name);
  const journal_reading read = read_journal(journal, session::version());
  if (!read.trusted) return "the journal left by the kill is not trusted: its journal " + read.why;
  write_file(work + "/journal-as-script.txt", read.script);
  int status = 0;
  std::string out = testing::run_binary(
      "--headless --script " + work + "/journal-as-script.txt --dump " + work + "/replayed.json", status);
  if (status != 0) return "the journal's replay failed: " + out;
  write_file(work + "/nothing.txt", "");
  out = testing::run_binary("--headless --start continue --save-dir " + folder + " --script " + work +
                                "/nothing.txt --dump " + work + "/continued.json",
                            status);
  if (status != 0) return "Continue failed: " + out;
  const std::string continued = read_file(work + "/continued.json"),
                    replayed = read_file(work + "/replayed.json");
  if (continued.empty() || continued != replayed) return "the continued game is not the journal's";
  std::printf("killed after %lld journaled frames: continued as its journal replays\n", read.frames);
  return "";
}

// Kills the game with SIGKILL at a random moment once its journal has begun, `kills` times, and
// continues each.
void kill_and_continue(bool window, int kills, int most_ms) {
  std::mt19937 random(window ? 5 : 3);
  temp_folder work;
  // Headless, frames run a hundred times faster than a window's: the journal reaches the disk once a
  // second of the wall's clock, so its play lasts some seconds too.
  write_file(work.path() + "/play.txt", long_script(11, window ? 2000 : 12000));
  for (int kill = 0; kill < kills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill) + (window ? " in a window" : " headless"));
    temp_folder folder;
    std::system(
        ("cp " + std::string(KINGDOM_SOURCE) + "/docs/screens/tour/qor.dat " + folder.path()).c_str());
    const std::string game = std::string(KINGDOM_BINARY) + (window ? "" : " --headless") +
                             " --start continue --seed " + std::to_string(kill) + " --save-dir " +
                             folder.path() + " --script " + work.path() + "/play.txt";
    const pid_t child = start(window ? "xvfb-run -a -s '-screen 0 1280x720x24' " + game : game);
    ASSERT_GT(child, 0);
    const std::string journal = folder.path() + "/" + journal_file::file_name;
    // Once its first second of play is on the disk (a window's first frames wait for their pictures).
    for (int waited = 0; size_of(journal) <= 0 && waited < 20000; waited += 5) usleep(5000);
    const long long head = size_of(journal);
    for (int waited = 0; size_of(journal) == head && waited < 20000; waited += 5) usleep(5000);
    usleep(1000 * std::uniform_int_distribution<int>(1, most_ms)(random));
    ::kill(-child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the game had ended by itself before the kill";
    EXPECT_EQ(continue_after_kill(folder.path(), work.path()), "");
  }
}

TEST(resume_kill_test, a_headless_game_killed_with_sigkill_continues_from_its_journal) {
  kill_and_continue(false, 8, 250);
}

TEST(resume_kill_test, a_game_in_a_window_killed_with_sigkill_continues_from_its_journal) {
  if (std::system("command -v xvfb-run >/dev/null") != 0) GTEST_SKIP() << "no xvfb-run";
  kill_and_continue(true, 3, 3000);
}

}  // namespace
}  // namespace kingdom

namespace kingdom {
namespace {

TEST(resume_kill_test, a_resumed_game_that_crashes_reports_the_whole_session_from_its_journals_start) {
  temp_folder work;
  const std::string f = work.path();
  write_file(f + "/play.txt",
             "frames 30\ntap 640 650\nframes 50\npress 300 300\nframes 10\nmove 700 400\nframes 300\n");
  write_file(f + "/more.txt", "frames 200\n");
  int status = 0;
  std::string out = testing::run_binary(
      "--headless --start new --seed 9 --save-dir " + f + "/saves --script " + f + "/play.txt", status);
  ASSERT_EQ(status, 0) << out;
  // Resumed at frame 392, the journal's last; the crash comes in the middle of frame 450.
  FILE* pipe =
      popen(("mkdir -p " + f + "/saves && KINGDOM_CRASH_AT_FRAME=450 " + KINGDOM_PLANTED_CRASH_BINARY +
             " --headless --assets " KINGDOM_ASSETS " --start continue --save-dir " + f + "/saves --script " +
             f + "/more.txt 2>&1")
                .c_str(),
            "r");
  char buffer[512];
  out.clear();
  while (pipe && fgets(buffer, sizeof buffer, pipe)) out += buffer;
  status = pipe ? pclose(pipe) : -1;
  EXPECT_NE(status, 0) << out;
  const std::string report = read_file(f + "/saves/problem-report-1.txt");
  EXPECT_EQ(report.rfind("# kingdom: --seed 9 --display 1280x720 --start new", 0), 0u)
      << report.substr(0, 200);
  ASSERT_NE(report.find("\n# reported: the game crashed\n"), std::string::npos) << report.substr(0, 400);
  write_file(f + "/report.txt", report);
  out =
      testing::run_binary("--headless --script " + f + "/report.txt --dump " + f + "/replayed.json", status);
  ASSERT_EQ(status, 0) << out;
  EXPECT_NE(read_file(f + "/replayed.json").find("\"frame\": 449,"), std::string::npos)
      << "the report replays to the last frame that ran whole";
}

}  // namespace
}  // namespace kingdom

namespace kingdom {
namespace {

TEST(resume_kill_test, a_recording_of_a_resumed_game_replays_to_the_same_state_in_any_folder) {
  struct row {
    const char* how;
    const char* start;
    const char* first_taps;
  };
  // Continued from the command line, and by the menu's continue button.
  const row rows[] = {{"--start continue", "continue", ""},
                      {"the menu's continue", "menu", "frames 5\ntap 640 504\n"}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.how);
    temp_folder work;
    const std::string f = work.path();
    // A new game that saves as it goes to the background and plays on: the folder's saved game is then
    // not the one its journal started from.
    write_file(f + "/play.txt",
               "frames 30\ntap 640 650\nframes 50\npress 300 300\nframes 10\nmove 700 400\nframes 100\n"
               "release\nframes 20\nbackground\nframes 1\ntap 900 400\nframes 150\n");
    write_file(f + "/more.txt",
               std::string(r.first_taps) +
                   "frames 20\npress 500 300\nframes 5\nmove 800 500\nframes 60\nrelease\nframes 40\n");
    int status = 0;
    std::string out = testing::run_binary(
        "--headless --start new --seed 9 --save-dir " + f + "/saves --script " + f + "/play.txt", status);
    ASSERT_EQ(status, 0) << out;
    ASSERT_GT(size_of(f + "/saves/qor.dat"), 0) << "the first session saved nothing";
    out = testing::run_binary("--headless --start " + std::string(r.start) + " --seed 4 --save-dir " + f +
                                  "/saves --script " + f + "/more.txt --record " + f +
                                  "/recording.txt --dump " + f + "/continued.json",
                              status);
    ASSERT_EQ(status, 0) << out;
    const std::string recording = read_file(f + "/recording.txt");
    EXPECT_EQ(recording.rfind("# kingdom: --seed 9 --display 1280x720 --start new", 0), 0u)
        << recording.substr(0, 200);
    // Played elsewhere, with no saved game or journal of that folder's.
    out = testing::run_binary("--headless --script " + f + "/recording.txt --dump " + f + "/replayed.json",
                              status);
    ASSERT_EQ(status, 0) << out;
    const std::string continued = read_file(f + "/continued.json");
    EXPECT_NE(continued.find("\"frame\": "), std::string::npos);
    EXPECT_EQ(read_file(f + "/replayed.json"), continued);
  }
}

}  // namespace
}  // namespace kingdom
