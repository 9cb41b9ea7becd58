#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "data/game_data.hpp"
#include "frontend/continue_button.hpp"
#include "frontend/menu.hpp"
#include "frontend/new_game.hpp"
#include "platform/storage/ini_file_storage.hpp"
#include "save/load_save.hpp"
#include "save/save_format.hpp"
#include "shell/message.hpp"
#include "shell/message_yes_no.hpp"
#include "test_files.hpp"
#include "test_session.hpp"

namespace kingdom {
namespace {

using testing::read_file;

std::string toast_texts(runtime& rt) {
  std::string texts;
  for (const message& m : rt.all<message>()) texts += m.txt + "|";
  return texts;
}

// A save that cannot be written is told at once in a toast; the next save tries again and succeeds once
// the cause is gone.
TEST(save_failure_test, a_failed_save_is_told_in_a_toast_and_the_next_save_tries_again) {
  testing::test_session s(start_mode::new_game);
  s.run("frames 1");
  const std::string file = s.save_folder() + "/" + save_format::file_name;
  ASSERT_EQ(mkdir(file.c_str(), 0755), 0);
  s.rt().find<load_save>()->save = 1;
  s.run("frames 1");
  EXPECT_EQ(toast_texts(s.rt()), "the game could not be saved:#qor.dat is a folder|");
  EXPECT_EQ(s.rt().find<load_save>()->save, 0);

  s.run("frames 60");
  EXPECT_EQ(toast_texts(s.rt()), "") << "the toast fades like any other";
  ASSERT_EQ(rmdir(file.c_str()), 0);
  s.rt().find<game_data>()->gold[1] = 777;
  s.rt().find<load_save>()->save = 1;
  s.run("frames 1");
  EXPECT_EQ(toast_texts(s.rt()), "");
  ini_file_storage store(s.save_folder());
  store.open(save_format::file_name);
  EXPECT_EQ(store.read_real("game_data", "gold", -1), 777);
}

// The exit's save failing keeps the game open with the toast, once; the background's is told on the first
// frame after it, which runs when the player is back in the game.
TEST(save_failure_test,
     a_failed_exit_save_keeps_the_game_open_and_a_failed_background_save_is_told_on_return) {
  {
    testing::test_session s(start_mode::new_game);
    s.run("frames 1");
    const std::string file = s.save_folder() + "/" + save_format::file_name;
    ASSERT_EQ(mkdir(file.c_str(), 0755), 0);
    s.run("key escape\ntap 540 300\nframes 1");  // YES
    EXPECT_FALSE(s.rt().ended());
    EXPECT_FALSE(s.rt().exists<message_yes_no>());
    EXPECT_EQ(toast_texts(s.rt()),
              "the game could not be saved:#qor.dat is a folder#confirm again to quit unsaved|");
    s.run("frames 60\nkey escape\ntap 540 300\nframes 1");
    EXPECT_TRUE(s.rt().ended());
  }
  {
    testing::test_session s(start_mode::new_game);
    s.run("frames 1");
    const std::string file = s.save_folder() + "/" + save_format::file_name;
    ASSERT_EQ(mkdir(file.c_str(), 0755), 0);
    s.run("background\nframes 1");
    EXPECT_EQ(toast_texts(s.rt()), "") << "nobody sees the frame that goes to the background";
    s.run("frames 1");
    EXPECT_EQ(toast_texts(s.rt()), "the game could not be saved:#qor.dat is a folder|");
    s.run("frames 60");
    EXPECT_EQ(toast_texts(s.rt()), "") << "told once";
  }
}

// A save too large to be one of ours: Continue is faded and inert, a new game asks before it replaces it,
// a continued start does not load it, and it stays on the disk as it was.
TEST(save_failure_test, a_damaged_save_cannot_be_continued_and_is_kept_until_a_new_game_replaces_it) {
  testing::temp_folder saves;
  const std::string file = saves.path() + "/" + save_format::file_name;
  {
    std::ofstream out(file, std::ios::binary);
    out << "[game_data]\ngold=4321\n" << std::string((1 << 20) + 10, ' ');
  }
  const std::string before = read_file(file);
  {
    testing::test_session s(start_mode::menu, 1280, 720, 7, saves.path());
    s.run("frames 1");
    ASSERT_NE(s.rt().find<continue_button>(), nullptr);
    EXPECT_DOUBLE_EQ(s.rt().find<continue_button>()->image.alpha, 0.3);
    s.run("tap 640 504\nframes 3");
    EXPECT_EQ(s.rt().scene_name(), "menu");
    s.run("tap 640 648\nframes 1");
    EXPECT_TRUE(s.rt().exists<message_yes_no>()) << "a new game asks before it replaces the file";
  }
  {
    // Asked for from the command line, no game starts over it either: the menu says why.
    testing::test_session s(start_mode::continue_game, 1280, 720, 7, saves.path());
    s.run("frames 3");
    EXPECT_EQ(s.rt().scene_name(), "menu");
    EXPECT_FALSE(s.rt().exists<game_data>());
    s.run("background\nframes 1");
  }
  EXPECT_EQ(read_file(file), before);
}

// Under a file-size limit the save's write fails like a full disk's: the game plays on and says so, and
// the previous save stays as it was.
TEST(save_failure_test, a_file_size_limit_fails_the_save_with_a_toast_instead_of_killing_the_game) {
  testing::temp_folder saves;
  const std::string file = saves.path() + "/" + save_format::file_name;
  std::ofstream(file) << "[game_data]\ngold=4321\n";
  const std::string before = read_file(file);
  const std::string script = saves.path() + "/session.txt";
  std::ofstream(script) << "frames 2\nbackground\nframes 2\n";
  // 1 KiB: well under a whole save.
  const std::string command = "ulimit -f 1; exec " + std::string(KINGDOM_BINARY) +
                              " --headless --start new --seed 3 --save-dir " + saves.path() + " --script " +
                              script + " --dump /dev/stdout 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
  const int status = pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0) << out;
  EXPECT_NE(out.find("\"the game could not be saved:#the file is too large for the disk\""),
            std::string::npos)
      << out;
  EXPECT_EQ(read_file(file), before);
}

// The menu says why Continue is faded, in a line under it that a phone shows at 12 CSS px or more (a 412 CSS
// px tall display), and says nothing while there is no save or the save can be read.
TEST(save_failure_test, the_menu_says_under_continue_why_a_saved_game_cannot_be_continued) {
  const struct {
    const char* save;  // "none", "good" or "too large"
    double w, h;
    const char* line;
  } cases[] = {
      {"too large", 1280, 720, "cannot continue: it is 1024 KiB, too large to be a saved game"},
      {"too large", 2402, 1081, "cannot continue: it is 1024 KiB, too large to be a saved game"},
      {"good", 1280, 720, ""},
      {"none", 1280, 720, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.save) + " at " + std::to_string(c.h));
    testing::temp_folder saves;
    const std::string file = saves.path() + "/" + save_format::file_name;
    if (std::string(c.save) != "none") {
      std::ofstream out(file, std::ios::binary);
      out << "[game_data]\ngold=4321\n";
      if (std::string(c.save) == "too large") out << std::string((1 << 20) + 10, ' ');
    }
    testing::test_session s(start_mode::menu, c.w, c.h, 7, saves.path());
    s.run("frames 1");
    const draw_list& frame = s.rt().last_frame();
    const draw_command* said = nullptr;
    for (const draw_command& d : frame.commands())
      if (d.what == draw_command::type::text && frame.text_of(d).rfind("cannot continue", 0) == 0) said = &d;
    if (std::string(c.line).empty()) {
      EXPECT_EQ(said, nullptr);
      continue;
    }
    ASSERT_NE(said, nullptr);
    EXPECT_EQ(frame.text_of(*said), c.line);
    EXPECT_GE(said->style.scale * font_size(said->face), c.h * 12 / 412);
    const continue_button& button = *s.rt().find<continue_button>();
    EXPECT_EQ(said->x, button.x);
    EXPECT_GT(said->y, button.bounds().bottom);
    EXPECT_LT(said->y + said->style.scale * font_size(said->face) * 1.5,
              s.rt().find<new_game>()->bounds().top);
  }
}

}  // namespace
}  // namespace kingdom
