#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/game_data.hpp"
#include "frontend/continue_button.hpp"
#include "frontend/menu.hpp"
#include "frontend/tutorial.hpp"
#include "platform/storage/ini_file_storage.hpp"
#include "save/load_save.hpp"
#include "save/save_format.hpp"
#include "test_files.hpp"
#include "test_session.hpp"
#include "world/neutral.hpp"

namespace kingdom {
namespace {

using testing::read_file;
using testing::test_session;
using testing::write_file;

// Whether a text of the frame just drawn is `words`.
bool drawn_text(runtime& rt, const std::string& words) {
  const draw_list& frame = rt.last_frame();
  for (const draw_command& c : frame.commands())
    if (c.what == draw_command::type::text && frame.text_of(c) == words) return true;
  return false;
}

struct stranger {
  const char* what;
  std::string bytes;
};

// Files that hold none of a saved game's sections: random bytes, junk text, nothing, another program's
// INI file.
std::vector<stranger> strangers() {
  static const char garbage[] =
      "\x7f"
      "ELF\x01\x02\x00\xff[[[ ]]]\n=\n==1\n[game_data\ngold 5\nlevel=\n";
  std::string random(600, '\0');
  unsigned state = 12345;
  for (char& c : random) c = static_cast<char>((state = state * 1103515245 + 12345) >> 16);
  return {
      {"garbage", std::string(garbage, sizeof garbage - 1)},
      {"random bytes", random},
      {"empty", ""},
      {"junk text", "Dear diary,\ntoday I wrote a letter = and kept it here.\n"},
      {"another program's settings", "[window]\nwidth=800\nheight=600\n[game_data_backup]\ngold=5\n"},
      {"sections with no keys", "[game_data]\n[castle_section]\n[hero_section]\n[neutral_section]\n"},
  };
}

TEST(save_not_a_game_test, a_file_that_is_not_a_saved_game_fades_continue_with_its_reason) {
  for (const stranger& s : strangers()) {
    SCOPED_TRACE(s.what);
    testing::temp_folder folder;
    const std::string path = folder.path() + "/qor.dat";
    ASSERT_TRUE(write_file(path, s.bytes));
    {
      ini_file_storage store(folder.path());
      EXPECT_EQ(save_format::why_not_continued(store), "it is not a saved game");
    }
    test_session shown(start_mode::menu, 1280, 720, 7, folder.path());
    shown.run("frames 2");
    const continue_button* button = shown.rt().find<continue_button>();
    ASSERT_TRUE(button);
    EXPECT_DOUBLE_EQ(button->image.alpha, 0.3);
    EXPECT_TRUE(drawn_text(shown.rt(), "cannot continue: it is not a saved game"));
    shown.run("scene_tap " + std::to_string(button->x) + " " + std::to_string(button->y) + "\nframes 2");
    EXPECT_TRUE(shown.rt().exists<menu>()) << "a tap on the faded button does nothing";
    shown.run("background\nframes 1");
    EXPECT_EQ(read_file(path), s.bytes) << "the file is kept";
  }
}

TEST(save_not_a_game_test, a_continue_asked_for_over_such_a_file_shows_the_menu_and_keeps_the_file) {
  std::vector<stranger> files = strangers();
  // Too large to be read at all: the storage's own reason is said.
  files.push_back({"too large", std::string()});
  for (const stranger& s : files) {
    SCOPED_TRACE(s.what);
    testing::temp_folder folder;
    const std::string path = folder.path() + "/qor.dat";
    ASSERT_TRUE(write_file(path, s.bytes));
    const bool too_large = std::string(s.what) == "too large";
    if (too_large) {
      ASSERT_EQ(truncate(path.c_str(), 2 << 20), 0);
    }
    const std::string reason = too_large ? "cannot continue: it is 2048 KiB, too large to be a saved game"
                                         : "cannot continue: it is not a saved game";

    test_session continued(start_mode::continue_game, 1280, 720, 7, folder.path());
    continued.run("frames 2");
    EXPECT_TRUE(continued.rt().exists<menu>()) << "no game starts over the file";
    EXPECT_FALSE(continued.rt().exists<neutral>());
    EXPECT_TRUE(drawn_text(continued.rt(), reason));
    continued.run("background\nframes 1");
    if (!too_large) {
      EXPECT_EQ(read_file(path), s.bytes);
    }
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_size, too_large ? 2 << 20 : static_cast<off_t>(s.bytes.size()));
  }
}

TEST(save_not_a_game_test, a_load_never_reads_such_a_file_and_a_new_game_saves_over_it_only_when_it_saves) {
  const std::string junk = "Dear diary,\n";
  test_session s(start_mode::new_game);
  s.run("frames 1");
  const std::string path = s.save_folder() + "/qor.dat";
  ASSERT_TRUE(write_file(path, junk));
  s.rt().find<game_data>()->gold[1] = 4321;
  load_save& agent = *s.rt().find<load_save>();
  agent.load = 1;
  s.run("frames 3");
  EXPECT_EQ(agent.load, 1) << "the load waits, as for a missing file";
  EXPECT_EQ(s.rt().find<game_data>()->gold[1], 4321);
  EXPECT_EQ(s.rt().count<neutral>(), 40);
  EXPECT_TRUE(s.rt().exists<tutorial>());
  s.run("background\nframes 1");
  EXPECT_EQ(read_file(path), junk) << "a pending load writes nothing over the file";

  agent.load = 0;  // the new game's own save, as at a battle's end
  agent.save = 1;
  s.run("frames 1");
  ini_file_storage store(s.save_folder());
  EXPECT_EQ(save_format::why_not_continued(store), "");
  store.open(save_format::file_name);
  EXPECT_EQ(save_format::read_game(store).gold, 4321);
  store.close();
}

// The load's one look at the file: it is left open, to be read, only when it can be continued; a stranger
// is closed again, and none of them is written.
TEST(save_not_a_game_test, the_saved_game_is_opened_for_a_load_only_when_it_can_be_continued) {
  std::vector<stranger> files = strangers();
  files.push_back({"too large", std::string(2 << 20, 'x')});
  files.push_back({"a saved game", "[game_data]\nlevel=3\n"});
  for (const stranger& f : files) {
    SCOPED_TRACE(f.what);
    testing::temp_folder folder;
    const std::string path = folder.path() + "/qor.dat";
    ASSERT_TRUE(write_file(path, f.bytes));
    ini_file_storage store(folder.path());
    const bool game = std::string(f.what) == "a saved game";
    ASSERT_EQ(save_format::open_continued(store), game);
    if (game) {
      EXPECT_EQ(store.read_real("game_data", "level", 0), 3);
    }
    // What is still open takes this write and puts it on the disk as it closes.
    store.write_real("game_data", "gold", 1);
    store.close();
    EXPECT_EQ(read_file(path) != f.bytes, game);
  }
  testing::temp_folder empty;
  ini_file_storage none(empty.path());
  EXPECT_FALSE(save_format::open_continued(none));
}

// Some keys or sections missing is a saved game still: it loads, with the defaults for what is missing.
TEST(save_not_a_game_test, any_one_of_the_four_sections_makes_a_saved_game) {
  const struct {
    const char* text;
    long long gold;
    int level;
    int parties;
  } files[] = {
      {"[game_data]\ngold=12\n", 12, 1, 0},
      {"[castle_section]\nbuilding2=1\n", 0, 1, 0},
      {"[hero_section]\nmax_mana=5\n", 0, 1, 0},
      {"[neutral_section]\nneutralID3=1\nneutralID9=1\n", 0, 1, 2},
      {"[game_data]\nlevel=4\n[neutral_section]\nneutralID1=1\n", 0, 4, 1},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.text);
    testing::temp_folder folder;
    ASSERT_TRUE(write_file(folder.path() + "/qor.dat", f.text));
    test_session continued(start_mode::continue_game, 1280, 720, 7, folder.path());
    continued.run("frames 1");
    ASSERT_FALSE(continued.rt().exists<menu>());
    EXPECT_EQ(continued.rt().find<load_save>()->load, 0);
    EXPECT_EQ(continued.rt().find<game_data>()->gold[1], f.gold);
    EXPECT_EQ(continued.rt().find<game_data>()->level, f.level);
    EXPECT_EQ(continued.rt().count<neutral>(), f.parties);
  }
}

}  // namespace
}  // namespace kingdom

namespace kingdom {
namespace {

// A save the game may not read (permission denied) is kept, and no game starts over it from the command
// line: the menu says why. Root reads any file through its capabilities: played as root without them, so
// that the binary is reached wherever the build lies (a home folder only its owner enters, say).
TEST(save_not_a_game_test, a_continue_asked_for_over_a_save_it_may_not_read_shows_the_menu) {
  const bool root = ::geteuid() == 0;
  if (root && std::system("command -v setpriv > /dev/null") != 0)
    GTEST_SKIP() << "no setpriv to play without root's reading of any file";
  testing::temp_folder folder;
  const std::string f = folder.path(), save = "[game_data]\ngold=5\nlevel=3\n";
  ASSERT_EQ(::chmod(f.c_str(), 0777), 0);
  ASSERT_TRUE(write_file(f + "/qor.dat", save));
  ASSERT_TRUE(write_file(f + "/play.txt", "frames 3\nbackground\nframes 2\n"));
  ASSERT_EQ(::chmod((f + "/qor.dat").c_str(), 0), 0);
  const std::string command =
      std::string(root ? "setpriv --bounding-set -dac_override,-dac_read_search -- " : "") + KINGDOM_BINARY +
      " --headless --start continue --save-dir " + f + " --script " + f + "/play.txt --dump " + f +
      "/state.json 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::string out;
  char buffer[512];
  while (pipe && fgets(buffer, sizeof buffer, pipe)) out += buffer;
  const int status = pipe ? pclose(pipe) : -1;
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find("kingdom: cannot continue: permission denied; the menu is shown instead\n"),
            std::string::npos)
      << out;
  EXPECT_NE(read_file(f + "/state.json").find("\"scene\": \"menu\""), std::string::npos);
  ASSERT_EQ(::chmod((f + "/qor.dat").c_str(), 0644), 0);
  EXPECT_EQ(read_file(f + "/qor.dat"), save) << "the file is kept as it was";
}

}  // namespace
}  // namespace kingdom
