#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "app/report_format.hpp"
#include "run_binary.hpp"
#include "test_files.hpp"
#include "test_session.hpp"

namespace kingdom::testing {
namespace {

// A recording of a continued game carries the save it started from: replayed in a folder that holds
// another save, or none, it plays the same, and the folder's own save is never touched.
TEST(replay_safety_test, a_recording_of_a_continued_game_replays_the_same_in_any_folder) {
  temp_folder folder;
  const std::string f = folder.path();
  ASSERT_EQ(::mkdir((f + "/a").c_str(), 0755), 0);
  ASSERT_TRUE(
      write_file(f + "/a/qor.dat", "[game_data]\ngold=4321\nlevel=6\n[neutral_section]\nneutralID4=1\n"));
  // The session saves on its way (the background), so its folder's save changes as it plays.
  ASSERT_TRUE(write_file(f + "/play.txt", "frames 3\nscene_tap 500 230\nframes 20\nbackground\nframes 5\n"));
  int status = -1;
  std::string out = run_binary("--headless --start continue --seed 5 --save-dir " + f + "/a --script " + f +
                                   "/play.txt --record " + f + "/rec.txt --dump " + f + "/first.json",
                               status);
  ASSERT_EQ(status, 0) << out;
  const std::string recording = read_file(f + "/rec.txt");
  EXPECT_NE(recording.find("begin qor.dat\n[game_data]\ngold=4321\nlevel=6\n"), std::string::npos)
      << recording;
  EXPECT_NE(read_file(f + "/first.json").find("\"gold\": 4321"), std::string::npos);

  const struct {
    const char* what;
    std::string save;  // "" for none
  } folders[] = {{"a folder with another save", "[game_data]\ngold=1\nlevel=30\n"}, {"an empty folder", ""}};
  for (const auto& c : folders) {
    SCOPED_TRACE(c.what);
    temp_folder other;
    if (!c.save.empty()) {
      ASSERT_TRUE(write_file(other.path() + "/qor.dat", c.save));
    }
    out = run_binary("--headless --save-dir " + other.path() + " --script " + f + "/rec.txt --dump " +
                         other.path() + "/again.json",
                     status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_EQ(read_file(other.path() + "/again.json"), read_file(f + "/first.json"));
    EXPECT_EQ(read_file(other.path() + "/qor.dat"), c.save) << "the folder's own save is never written";
  }
}

// A report of a session whose save failed says so in its head: its replay saves into a fresh folder, where
// the save does not fail.
TEST(replay_safety_test, a_report_of_a_session_whose_save_failed_says_the_replay_cannot_repeat_it) {
  test_session s(start_mode::new_game);
  s.run("frames 2");
  EXPECT_EQ(s.report().find("a save failed"), std::string::npos) << "no note while every save succeeds";
  ASSERT_EQ(::mkdir((s.save_folder() + "/qor.dat").c_str(), 0755), 0);  // the save cannot be renamed there
  s.run("background\nframes 2");
  const std::string report = s.report();
  const std::size_t note = report.find(
      "\n# a save failed in this session (qor.dat is a folder); the replay "
      "cannot make it fail");
  EXPECT_NE(note, std::string::npos) << report.substr(0, 600);
  EXPECT_LT(note, report.find("\nframes ")) << "said in the report's head, before its input";
}

// A report comes from a player: its replay writes nothing of its own choosing.
TEST(replay_safety_test, a_replayed_session_takes_no_dump_or_shot_lines) {
  test_session s(start_mode::new_game);
  s.run("frames 3\nbackground\nframes 2");
  const std::string report = s.report();
  temp_folder folder;
  const std::string f = folder.path();
  const std::string recording_with_save =
      recording_head("--seed 7 --display 1280x720 --start continue", true, "[game_data]\ngold=5\n") +
      "frames 2\n";
  const struct {
    const char* what;
    std::string script;
  } replays[] = {{"a problem report", report}, {"a recording with its save", recording_with_save}};
  for (const auto& r : replays) {
    for (const char* line : {"dump ", "shot "}) {
      SCOPED_TRACE(std::string(r.what) + ", " + line);
      const std::string target = f + "/planted.out";
      ASSERT_TRUE(write_file(f + "/replay.txt", r.script + line + target + "\nframes 1\n"));
      int status = -1;
      const std::string out = run_binary("--headless --script " + f + "/replay.txt", status);
      EXPECT_EQ(status, 2) << out;
      EXPECT_NE(out.find("a replayed session takes no " + std::string(line).substr(0, 4) + " lines"),
                std::string::npos)
          << out;
      struct stat st {};
      EXPECT_NE(::lstat(target.c_str(), &st), 0) << "nothing was written";
    }
  }
  // Its state is the command line's to write.
  ASSERT_TRUE(write_file(f + "/replay.txt", report));
  int status = -1;
  const std::string out =
      run_binary("--headless --script " + f + "/replay.txt --dump " + f + "/state.json", status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(read_file(f + "/state.json").find("\"scene\""), std::string::npos);
}

// A script's dump and shot are files of its own: never written through a link, never over a file that
// this session did not make.
TEST(replay_safety_test, a_scripts_dump_and_shot_never_follow_a_link_or_replace_a_file_they_did_not_make) {
  const struct {
    const char* what;
    std::function<void(const std::string& folder, const std::string& target)> plant;
    bool written;
    const char* says;
  } cases[] = {
      {"nothing there", [](const std::string&, const std::string&) {}, true, ""},
      {"a link to another file",
       [](const std::string& f, const std::string& t) {
         EXPECT_TRUE(write_file(f + "/victim", "precious\n"));
         EXPECT_EQ(::symlink((f + "/victim").c_str(), t.c_str()), 0);
       },
       false, "is a link"},
      {"a link to nowhere",
       [](const std::string& f, const std::string& t) {
         EXPECT_EQ(::symlink((f + "/nowhere").c_str(), t.c_str()), 0);
       },
       false, "is a link"},
      {"a file already there",
       [](const std::string&, const std::string& t) { EXPECT_TRUE(write_file(t, "precious\n")); }, false,
       "is already there"},
      {"a folder already there", [](const std::string&, const std::string& t) { ::mkdir(t.c_str(), 0755); },
       false, "is already there"},
  };
  for (const char* command : {"dump", "shot"}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(command) + ": " + c.what);
      test_session s(start_mode::new_game);
      const std::string f = s.save_folder(), target = f + "/out";
      c.plant(f, target);
      std::string error;
      script_runner runner(s.game());
      const bool ran = runner.run("frames 2\n" + std::string(command) + " " + target + "\n", error);
      EXPECT_EQ(ran, c.written) << error;
      EXPECT_NE(error.find(c.says), std::string::npos) << error;
      struct stat st {};
      if (c.written) {
        ASSERT_EQ(::lstat(target.c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_GT(st.st_size, 0);
      }
      const bool victim = std::string(c.what) == "a link to another file";
      EXPECT_EQ(read_file(f + "/victim"), victim ? "precious\n" : "");
      EXPECT_NE(::lstat((f + "/nowhere").c_str(), &st), 0) << "nothing made through a dangling link";
      if (std::string(c.what) == "a file already there") {
        EXPECT_EQ(read_file(target), "precious\n");
      }
    }
  }
  // A file the session made is its own to write again, a dump over a shot too; nothing is left beside it.
  test_session s(start_mode::new_game);
  const std::string target = s.save_folder() + "/again";
  std::string error;
  script_runner runner(s.game());
  ASSERT_TRUE(runner.run(
      "frames 1\nshot " + target + "\nframes 2\ndump " + target + "\ndump " + target + "\n", error))
      << error;
  EXPECT_NE(read_file(target).find("\"frame\": 3"), std::string::npos);
  EXPECT_EQ(std::system(("test -z \"$(ls " + s.save_folder() + " | grep tmp)\"").c_str()), 0)
      << "no temporary is left";
}

}  // namespace
}  // namespace kingdom::testing
