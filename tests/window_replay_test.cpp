#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "run_binary.hpp"
#include "test_files.hpp"
#include "test_session.hpp"

namespace kingdom {
namespace {

using testing::read_file;
using testing::run_command;

// A session played from a script in a window runs on frame time, as headless does: the enemy's wait, the
// tutorial's and the intro's deadlines fall on the same frames, whatever the machine's speed, so a
// recording replays the same in a window and headless.
TEST(window_replay_test, a_battle_replayed_in_a_window_ends_as_headless) {
  testing::temp_folder folder;
  const std::string f = folder.path();
  // Party 10 fights the tour's army: the player strikes once, then the enemy's stacks strike after their
  // waits, turn after turn.
  std::ofstream(f + "/battle.txt")
      << "frames 3\ncamera 0 0\nscene_tap 690 580\nframes 100\nscene_tap 590 217\n"
         "frames 2\nscene_tap 280 340\nframes 160\n";
  for (const char* run_in : {"window", "headless"}) {
    const std::string saves = f + "/" + run_in;
    std::string output;
    ASSERT_EQ(
        run_command("mkdir -p " + saves + " && cp " + KINGDOM_SOURCE + "/docs/screens/tour/qor.dat " + saves,
                    output),
        0)
        << output;
    const std::string args = std::string(" --start continue --seed 4 --save-dir ") + saves + " --script " +
                             f + "/battle.txt --dump " + f + "/" + run_in + ".json";
    const std::string command =
        std::string(run_in) == "window"
            ? "xvfb-run -a -s '-screen 0 1280x720x24' " + std::string(KINGDOM_BINARY) + args
            : std::string(KINGDOM_BINARY) + " --headless" + args;
    ASSERT_EQ(run_command(command, output), 0) << run_in << ": " << output;
  }
  const std::string window = read_file(f + "/window.json");
  ASSERT_NE(window.find("battle_ctr"), std::string::npos) << "the battle is on";
  EXPECT_EQ(window, read_file(f + "/headless.json"));
}

}  // namespace
}  // namespace kingdom
