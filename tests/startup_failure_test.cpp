#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/storage/sheet_file.hpp"
#include "test_session.hpp"

namespace kingdom {
namespace {

struct outcome {
  int status = -1;
  std::string output;
};

outcome run(const std::string& environment, const std::string& args,
            const std::string& binary = KINGDOM_BINARY) {
  const std::string command = environment + " " + binary + " " + args + " 2>&1";
  outcome o;
  FILE* pipe = popen(command.c_str(), "r");
  char buffer[512];
  while (pipe && fgets(buffer, sizeof buffer, pipe)) o.output += buffer;
  const int status = pipe ? pclose(pipe) : -1;
  o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return o;
}

// Puts at `path` (a link into the built assets) a copy of the built `name` with one byte of its middle
// changed: a sheet whose header is whole and whose body is not.
void put_damaged_copy(const std::string& path, const std::string& name) {
  std::ifstream in(std::string(KINGDOM_ASSETS) + "/" + name, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x10);
  std::remove(path.c_str());
  std::ofstream(path, std::ios::binary) << bytes;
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
      // Played from a script, so that the message box a player would see does not wait for a click.
      {"no font", "FONTCONFIG_FILE=" + folder.path() + "/empty-fonts.conf xvfb-run -a",
       "--start new --script " + folder.path() + "/one_frame.txt" + saves,
       "kingdom: the game's font (DejaVu Sans) is missing: install the package fonts-dejavu-core"},
  };
  std::FILE* one = std::fopen((folder.path() + "/one_frame.txt").c_str(), "w");
  std::fputs("frames 1\n", one);
  std::fclose(one);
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

// The data folder: a file in its way, no home to put it in, another copy of the game holding it.
TEST(startup_failure_test, a_data_folder_that_cannot_be_used_is_named_in_one_line) {
  testing::temp_folder folder;
  const std::string script = folder.path() + "/one_frame.txt";
  std::FILE* s = std::fopen(script.c_str(), "w");
  std::fputs("frames 1\n", s);
  std::fclose(s);
  const std::string in_the_way = folder.path() + "/in_the_way";
  std::fclose(std::fopen(in_the_way.c_str(), "w"));
  const std::string held = folder.path() + "/held";
  ASSERT_EQ(mkdir(held.c_str(), 0755), 0);
  const int lock = open((held + "/kingdom.lock").c_str(), O_RDWR | O_CREAT, 0644);
  ASSERT_EQ(flock(lock, LOCK_EX | LOCK_NB), 0);
  const std::string game = " --headless --start new --script " + script;
  // Another user may not reach the build folder (a clone in root's 0700 home): that user runs a copy of
  // the game from the test's own folder. The home is looked for before the assets, so none are needed.
  const std::string reachable = folder.path() + "/kingdom";
  ASSERT_EQ(std::system(("cp " + std::string(KINGDOM_BINARY) + " " + reachable).c_str()), 0);
  struct {
    const char* what;
    std::string environment, args, says;
    std::string binary = KINGDOM_BINARY;
  } cases[] = {
      {"a file where the folder should be", "", game + " --save-dir " + in_the_way,
       "kingdom: cannot make the save folder " + in_the_way + ": " + in_the_way + " is a file, not a folder"},
      {"a file where a parent folder should be", "", game + " --save-dir " + in_the_way + "/saves",
       "kingdom: cannot make the save folder " + in_the_way + "/saves: " + in_the_way +
           " is a file, not a folder"},
      {"another copy holds the folder", "", game + " --save-dir " + held,
       "kingdom: another copy of the game is already running with the saved games in " + held},
      // A user without a home and without HOME: as root, the test becomes one.
      {"no home folder", "setpriv --reuid=54321 --regid=54321 --clear-groups env -u HOME -u XDG_DATA_HOME",
       game + " --assets " + folder.path(),
       "kingdom: no home folder to keep saved games in: set HOME, or choose a folder with --save-dir DIR",
       reachable},
  };
  chmod(folder.path().c_str(), 0755);
  chmod(script.c_str(), 0644);
  for (const auto& c : cases) {
    if (c.environment.rfind("setpriv", 0) == 0 && geteuid() != 0) {
      std::printf("%s: not made on this machine (needs root to become a user without a home)\n", c.what);
      continue;
    }
    const outcome o = run(c.environment, c.args, c.binary);
    EXPECT_EQ(o.status, 1) << c.what << ": " << o.output;
    EXPECT_EQ(o.output, c.says + "\n") << c.what;
  }
  close(lock);
  // With HOME unset the home folder comes from the password database.
  const passwd* me = getpwuid(getuid());
  ASSERT_NE(me, nullptr);
  const outcome o = run("env -u HOME -u XDG_DATA_HOME", "--help");
  EXPECT_NE(o.output.find(std::string("saved games live in ") + me->pw_dir + "/.local/share/small-kingdom\n"),
            std::string::npos)
      << o.output;
}

// What the command line or a script cannot mean is refused with one line and status 2.
TEST(startup_failure_test, options_and_scripts_out_of_range_are_refused) {
  testing::temp_folder folder;
  const std::string saves = " --headless --start new --save-dir " + folder.path();
  auto script = [&](const std::string& name, const std::string& text) {
    const std::string path = folder.path() + "/" + name;
    std::FILE* f = std::fopen(path.c_str(), "w");
    std::fputs(text.c_str(), f);
    std::fclose(f);
    return path;
  };
  const std::string one_frame = script("one_frame.txt", "frames 1\n");
  const struct {
    std::string args, says;
  } cases[] = {
      {"--seed 18446744073709551616", "kingdom: --seed takes a whole number from 0 to 18446744073709551615"},
      {"--seed 99999999999999999999999",
       "kingdom: --seed takes a whole number from 0 to 18446744073709551615"},
      {"--seed ' 5'", "kingdom: --seed takes a whole number from 0 to 18446744073709551615"},
      {"--save-dir ''", "kingdom: --save-dir needs a value, not an empty one"},
      {"--script ''", "kingdom: --script needs a value, not an empty one"},
      {saves + " --script " + folder.path(),
       "kingdom: cannot read the script " + folder.path() + ": it is a folder"},
      {saves + " --script " + folder.path() + "/none.txt",
       "kingdom: cannot read the script " + folder.path() + "/none.txt: no such file or folder"},
      {saves + " --script " + script("far.txt", "frames 1\nframes 9.3e18\n"),
       "script line 2: frames takes a whole number from 0 to 1000000000000"},
      {saves + " --script " + script("long.txt", "ms 1e19\n"),
       "script line 1: ms takes a number from 0 to 1000000000000"},
      {saves + " --script " + one_frame + " --record /dev/full",
       "kingdom: cannot write the recording /dev/full: the disk is full"},
  };
  for (const auto& c : cases) {
    const outcome o = run("", c.args);
    EXPECT_EQ(o.status, 2) << c.args << ": " << o.output;
    EXPECT_EQ(o.output.substr(0, o.output.find('\n') + 1), c.says + "\n") << c.args;
  }
  // The largest seed is taken.
  EXPECT_EQ(run("", saves + " --seed 18446744073709551615 --script " + one_frame).status, 0);
}

// A damaged picture stops the game at start-up with the file named, headless or in a window, at either art
// density: never a button that is not drawn.
TEST(startup_failure_test, a_missing_cut_or_wrong_sized_picture_is_named) {
  testing::temp_folder folder;
  const std::string assets = folder.path() + "/assets";
  // A copy of the built assets made of links, so that one file can be spoiled.
  ASSERT_EQ(std::system(("mkdir -p " + assets + " && ln -s " + KINGDOM_ASSETS + "/* " + assets).c_str()), 0);
  // False when the shell line that makes the new file fails.
  auto replace = [&](const std::string& name, const std::string& shell) {
    std::remove((assets + "/" + name).c_str());
    return std::system(shell.c_str()) == 0;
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
    ASSERT_TRUE(replace(c.spoiled, c.spoil)) << c.spoil;
    // One frame at most, should the check ever let a spoiled picture through.
    const outcome o = run(c.environment, c.args + " --start new --assets " + assets + " --save-dir " +
                                             folder.path() + "/saves --script " + folder.path() + "/one.txt");
    EXPECT_EQ(o.status, 1) << c.what << ": " << o.output;
    EXPECT_EQ(o.output.rfind("kingdom: the game's assets are damaged: " + c.says, 0), 0u)
        << c.what << ": " << o.output;
    EXPECT_EQ(std::count(o.output.begin(), o.output.end(), '\n'), 1) << c.what << ": " << o.output;
    ASSERT_TRUE(replace(c.spoiled, "ln -s " + built + "/" + c.spoiled + " " + assets + "/" + c.spoiled));
  }
}

// Start-up reads the sheets' headers only: one whose body is damaged is found as it is decoded, even where
// the damage still inflates to pixels of the right size (stored blocks: any byte of a pixel may change).
TEST(startup_failure_test, a_sheet_damaged_past_its_header_is_refused_as_it_is_decoded) {
  testing::temp_folder folder;
  const std::string path = folder.path() + "/stored.sheet";
  std::vector<std::uint8_t> rgba(32 * 16 * 4);
  for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 7);
  std::string error;
  ASSERT_TRUE(write_sheet(path, rgba.data(), 32, 16, 0, error)) << error;
  sheet_header header;
  std::vector<std::uint8_t> pixels;
  ASSERT_TRUE(decode_sheet(path, header, pixels, error)) << error;
  EXPECT_EQ(pixels, rgba);
  for (const long from_end : {1L, 700L}) {
    std::FILE* f = std::fopen(path.c_str(), "r+b");
    std::fseek(f, -from_end, SEEK_END);
    const int was = std::fgetc(f);
    std::fseek(f, -from_end, SEEK_END);
    std::fputc(was ^ 0x10, f);
    std::fclose(f);
    EXPECT_TRUE(read_sheet_header(path, header, error)) << from_end;
    EXPECT_FALSE(decode_sheet(path, header, pixels, error)) << from_end;
    EXPECT_EQ(error, path + " is damaged") << from_end;
    ASSERT_TRUE(write_sheet(path, rgba.data(), 32, 16, 0, error)) << error;
  }
}

// A picture damaged inside stops the game, headless or in a window, with the one line of a missing one,
// before any frame that draws it is shown or kept.
TEST(startup_failure_test, a_picture_damaged_inside_stops_the_game_before_it_is_drawn) {
  testing::temp_folder folder;
  const std::string assets = folder.path() + "/assets";
  ASSERT_EQ(std::system(("mkdir -p " + assets + " && ln -s " + KINGDOM_ASSETS + "/* " + assets).c_str()), 0);
  const std::string ground = assets + "/bcg_map.sheet";
  put_damaged_copy(ground, "bcg_map.sheet");
  const std::string shot = folder.path() + "/map.png";
  const std::string script = folder.path() + "/shot.txt";
  std::FILE* s = std::fopen(script.c_str(), "w");
  std::fputs(("frames 2\nshot " + shot + "\nframes 2\n").c_str(), s);
  std::fclose(s);
  for (const std::string environment : {"", "xvfb-run -a"}) {
    const outcome o =
        run(environment, std::string(environment.empty() ? "--headless " : "") + "--start new --assets " +
                             assets + " --save-dir " + folder.path() + "/saves --script " + script);
    EXPECT_EQ(o.status, 1) << environment << ": " << o.output;
    EXPECT_EQ(o.output, "kingdom: the game's assets are damaged: " + ground +
                            " is damaged (build the target kingdom_assets again)\n")
        << environment;
    struct stat st {};
    EXPECT_NE(stat(shot.c_str(), &st), 0) << environment << ": a frame without the ground was kept";
  }
}

// A player who starts the game from the desktop has no terminal: a failure to start in a window, and
// assets found damaged once it plays, also show the line in a message box.
TEST(startup_failure_test, a_window_that_cannot_play_says_why_in_a_message_box) {
  testing::temp_folder folder;
  const std::string assets = folder.path() + "/assets";
  ASSERT_EQ(std::system(("mkdir -p " + assets + " && ln -s " + KINGDOM_ASSETS + "/* " + assets).c_str()), 0);
  const std::string built = KINGDOM_ASSETS;
  const std::string boxes = folder.path() + "/boxes.txt";
  std::FILE* conf = std::fopen((folder.path() + "/empty-fonts.conf").c_str(), "w");
  std::fputs("<?xml version=\"1.0\"?><fontconfig></fontconfig>\n", conf);
  std::fclose(conf);
  // A copy of the game with no assets beside it, as an installed game that lost them.
  const std::string alone = folder.path() + "/alone/kingdom";
  ASSERT_EQ(std::system(("mkdir " + folder.path() + "/alone && cp " + KINGDOM_BINARY + " " + alone).c_str()),
            0);
  const std::string built_game = KINGDOM_BINARY, given_assets = " --assets " + assets;
  const struct {
    const char* what;
    std::string spoiled;
    bool missing;  // else damaged inside
    std::string environment, binary, args, says;
  } cases[] = {
      {"a missing sheet", "spr_continue.1x.sheet", true, "", built_game, given_assets,
       "the game's assets are damaged: no " + assets +
           "/spr_continue.1x.sheet (build the target kingdom_assets again)"},
      {"the map's ground damaged inside", "bcg_map.sheet", false, "", built_game, given_assets,
       "the game's assets are damaged: " + assets +
           "/bcg_map.sheet is damaged (build the target kingdom_assets again)"},
      {"no assets beside the game", "", false, "", alone, "",
       "the game's assets are missing: build the project (cmake --build) or install it"},
      {"no font", "", false, "FONTCONFIG_FILE=" + folder.path() + "/empty-fonts.conf", built_game,
       given_assets, "the game's font (DejaVu Sans) is missing: install the package fonts-dejavu-core"},
  };
  for (const auto& c : cases) {
    if (c.missing) std::remove((assets + "/" + c.spoiled).c_str());
    if (!c.missing && !c.spoiled.empty()) put_damaged_copy(assets + "/" + c.spoiled, c.spoiled);
    std::remove(boxes.c_str());
    // Played live, as from the desktop: no script, no headless; a game that plays on is stopped.
    const outcome o = run(
        "ASAN_OPTIONS=${ASAN_OPTIONS:-}:verify_asan_link_order=0 LD_PRELOAD=" + std::string(KINGDOM_BOX_SPY) +
            " KINGDOM_BOX_FILE=" + boxes + " " + c.environment + " timeout 60 xvfb-run -a",
        "--start new" + c.args + " --save-dir " + folder.path() + "/saves", c.binary);
    EXPECT_EQ(o.status, 1) << c.what << ": " << o.output;
    EXPECT_EQ(o.output, "kingdom: " + c.says + "\n") << c.what;
    std::ifstream box(boxes);
    const std::string shown((std::istreambuf_iterator<char>(box)), std::istreambuf_iterator<char>());
    EXPECT_EQ(shown, "Small Kingdom: " + c.says + "\n") << c.what;
    if (!c.spoiled.empty()) {
      std::remove((assets + "/" + c.spoiled).c_str());
      ASSERT_EQ(std::system(("ln -s " + built + "/" + c.spoiled + " " + assets + "/" + c.spoiled).c_str()),
                0);
    }
  }
}

// A second copy started from the desktop is refused in a box, also on a display with no helper program for
// boxes (zenity) and an X server with none of the core fonts that SDL's own box draws with: Xvfb as it comes.
TEST(startup_failure_test, a_refused_second_copy_shows_its_box_on_a_display_without_zenity) {
  testing::temp_folder folder;
  const std::string saves = folder.path() + "/saves", script = folder.path() + "/second.sh";
  ASSERT_EQ(::mkdir(saves.c_str(), 0755), 0);
  std::FILE* f = std::fopen(script.c_str(), "w");
  ASSERT_NE(f, nullptr);
  // The shell holds the folder as a first copy would; the second copy has nothing on its PATH. The box is
  // looked for among the display's windows for up to ten seconds, and the copy ended by its pid.
  std::fputs(("exec 9> " + saves + "/kingdom.lock\nflock -n 9 || exit 3\n" + "env PATH=" + folder.path() +
              "/empty " + KINGDOM_BINARY + " --start new --save-dir " + saves + " &\ngame=$!\nshown=no\n" +
              "for i in $(seq 100); do\n"
              "  if xwininfo -root -tree | grep -q '\"Small Kingdom\"'; then shown=yes; break; fi\n"
              "  sleep 0.1\n"
              "done\n"
              "echo \"box shown: $shown\"\n"
              "kill $game; wait $game\n")
                 .c_str(),
             f);
  std::fclose(f);
  const outcome o = run("timeout 60 xvfb-run -a", script, "sh");
  EXPECT_NE(o.output.find("kingdom: another copy of the game is already running with the saved games in " +
                          saves + "\n"),
            std::string::npos)
      << o.output;
  EXPECT_NE(o.output.find("box shown: yes\n"), std::string::npos) << o.output;
}

// A window closed while its save fails never runs the frame whose toast would tell it: a message box does,
// before the window goes.
TEST(startup_failure_test, a_save_that_fails_as_the_window_closes_is_told_in_a_message_box) {
  testing::temp_folder folder;
  const std::string saves = folder.path() + "/saves", boxes = folder.path() + "/boxes.txt";
  // A folder where the save would go: the game plays, and its save cannot be put in place.
  ASSERT_EQ(std::system(("mkdir -p " + saves + "/qor.dat").c_str()), 0);
  // The system's close (SIGTERM, as a desktop's logout sends it, which the window hears as its closing)
  // comes once the first frame is shown.
  const std::string shown_at = folder.path() + "/first-frame";
  const outcome o = run(
      "ASAN_OPTIONS=${ASAN_OPTIONS:-}:verify_asan_link_order=0 LD_PRELOAD=" + std::string(KINGDOM_BOX_SPY) +
          " KINGDOM_BOX_FILE=" + boxes + " xvfb-run -a sh -c '",
      "--start new --save-dir " + saves + " --first-frame-file " + shown_at +
          " & game=$!; for i in $(seq 600); do [ -s " + shown_at +
          " ] && break; sleep 0.1; done; kill -TERM $game; wait $game'");
  EXPECT_NE(o.output.find("could not save"), std::string::npos) << o.output;
  std::ifstream box(boxes);
  const std::string shown((std::istreambuf_iterator<char>(box)), std::istreambuf_iterator<char>());
  EXPECT_EQ(shown, "Small Kingdom: the game could not be saved as its window closed: qor.dat is a folder\n");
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
