#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "test_session.hpp"

namespace kingdom {
namespace {

struct outcome {
  int status = -1;
  std::string output;
};

outcome run(const std::string& environment, const std::string& args) {
  const std::string command = environment + " " + KINGDOM_BINARY + " " + args + " 2>&1";
  outcome o;
  FILE* pipe = popen(command.c_str(), "r");
  char buffer[512];
  while (pipe && fgets(buffer, sizeof buffer, pipe)) o.output += buffer;
  const int status = pipe ? pclose(pipe) : -1;
  o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return o;
}

// Start-up failures end with one clear line naming what is missing and how to get it, and a non-zero
// status: never a crash or a silent black window.
TEST(startup_failure_test, each_missing_piece_is_named_in_one_line) {
  testing::temp_folder folder;
  const std::string saves = " --save-dir " + folder.path();
  const struct {
    const char* what;
    std::string environment, args, says;
  } cases[] = {
      {"no display", "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11", "--start new" + saves,
       "kingdom: no display to open a window on"},
      {"no assets", "", "--headless --assets " + folder.path() + "/nowhere" + saves,
       "kingdom: the game's assets are missing: no " + folder.path() + "/nowhere/images.tsv"},
      {"no font", "FONTCONFIG_FILE=" + folder.path() + "/empty-fonts.conf xvfb-run -a", "--start new" + saves,
       "kingdom: the game's font (DejaVu Sans) is missing: install the package fonts-dejavu-core"},
  };
  std::FILE* conf = std::fopen((folder.path() + "/empty-fonts.conf").c_str(), "w");
  std::fputs("<?xml version=\"1.0\"?><fontconfig></fontconfig>\n", conf);
  std::fclose(conf);
  for (const auto& c : cases) {
    const outcome o = run(c.environment, c.args);
    EXPECT_EQ(o.status, 1) << c.what << ": " << o.output;
    EXPECT_EQ(o.output.rfind(c.says, 0), 0u) << c.what << ": " << o.output;
    EXPECT_EQ(std::count(o.output.begin(), o.output.end(), '\n'), 1) << c.what << ": " << o.output;
  }
}

// A damaged picture stops the game at start-up with the file named, headless or in a window, at either art
// density: never a button that is not drawn.
TEST(startup_failure_test, a_missing_cut_or_wrong_sized_picture_is_named) {
  testing::temp_folder folder;
  const std::string assets = folder.path() + "/assets";
  // A copy of the built assets made of links, so that one file can be spoiled.
  ASSERT_EQ(std::system(("mkdir -p " + assets + " && ln -s " + KINGDOM_ASSETS + "/* " + assets).c_str()), 0);
  auto replace = [&](const std::string& name, const std::string& shell) {
    std::remove((assets + "/" + name).c_str());
    ASSERT_EQ(std::system(shell.c_str()), 0) << shell;
  };
  const std::string built = KINGDOM_ASSETS;
  std::FILE* one = std::fopen((folder.path() + "/one.txt").c_str(), "w");
  std::fputs("frames 1\n", one);
  std::fclose(one);
  const struct {
    const char* what;
    std::string spoiled, spoil, environment, args, says;
  } cases[] = {
      {"a missing 1x sheet, headless", "spr_continue.1x.sheet", "true", "", "--headless",
       "no " + assets + "/spr_continue.1x.sheet"},
      {"a cut sheet, headless at 2x", "spr_new_game.sheet",
       "head -c 5000 " + built + "/spr_new_game.sheet > " + assets + "/spr_new_game.sheet", "",
       "--headless --display 2340x1080", assets + "/spr_new_game.sheet is cut short or damaged"},
      {"a sheet of the wrong size, in a window", "spr_sound.1x.sheet",
       "cp " + built + "/spr_tap.1x.sheet " + assets + "/spr_sound.1x.sheet", "xvfb-run -a", "",
       assets + "/spr_sound.1x.sheet is 48x48, not the 112x56 of the manifest"},
      {"not a sheet at all", "bcg_map.sheet", "cp " + built + "/bcg_map.png " + assets + "/bcg_map.sheet", "",
       "--headless", assets + "/bcg_map.sheet is not a picture of the game"},
  };
  for (const auto& c : cases) {
    replace(c.spoiled, c.spoil);
    // One frame at most, should the check ever let a spoiled picture through.
    const outcome o = run(c.environment, c.args + " --start new --assets " + assets + " --save-dir " +
                                             folder.path() + "/saves --script " + folder.path() + "/one.txt");
    EXPECT_EQ(o.status, 1) << c.what << ": " << o.output;
    EXPECT_EQ(o.output.rfind("kingdom: the game's assets are damaged: " + c.says, 0), 0u)
        << c.what << ": " << o.output;
    EXPECT_EQ(std::count(o.output.begin(), o.output.end(), '\n'), 1) << c.what << ": " << o.output;
    replace(c.spoiled, "ln -s " + built + "/" + c.spoiled + " " + assets + "/" + c.spoiled);
  }
}

TEST(startup_failure_test, version_and_help) {
  outcome o = run("", "--version");
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.output.rfind("Small Kingdom ", 0), 0u);
  o = run("", "--start sideways");
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.output.find("--start takes menu, new or continue"), std::string::npos);
}

}  // namespace
}  // namespace kingdom
