#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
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
