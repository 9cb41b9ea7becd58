/*
 * Opens a real window host for each key, plays a new game for one frame, pushes the key press
 * through SDL's event queue, then reads the toast from the session's message objects and looks for
 * the file it names in the data folder.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/session.hpp"
#include "platform/sdl/sdl_platform.hpp"
#include "shell/message.hpp"
#include "test_session.hpp"

namespace kingdom {
namespace {

// F9 and F12 in a window, on SDL's dummy display: each keeps its file in the data folder and the game's
// toast says which.
TEST(window_keys_test, f9_and_f12_keep_their_file_and_a_toast_says_which) {
  const struct {
    SDL_Keycode key;
    const char* says;  // the toast's words up to the file's own part
    const char* file_start;
  } keys[] = {
      {SDLK_F9, "report kept: problem-report-1.txt", "problem-report-1.txt"},
      {SDLK_F12, "screenshot kept: screenshot-", "screenshot-"},
  };
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  for (const auto& k : keys) {
    SCOPED_TRACE(k.says);
    // A new folder for each key, so a file kept in one pass cannot satisfy the next.
    testing::temp_folder saves;
    sdl_platform::settings settings;
    settings.asset_folder = KINGDOM_ASSETS;
    settings.save_folder = saves.path();
    std::string error;
    std::unique_ptr<sdl_platform> host = sdl_platform::open(settings, error);
    ASSERT_NE(host, nullptr) << error;
    {
      // The session is built on the host, so this scope ends it before the host is reset.
      session s(*host, host->local_advert_service(), host->local_analytics(), true);
      s.keep_problem_journal("--seed 1 --display 1280x720 --start new --fresh-folder");
      s.start(start_mode::new_game);
      s.frame();
      SDL_Event e{};
      e.type = SDL_KEYDOWN;
      e.key.keysym.sym = k.key;
      ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
      s.frame();
      s.frame();
      std::vector<std::string> words;
      for (const message& m : s.rt().all<message>()) words.push_back(m.txt);
      // Exactly one toast must be up; stopping here also keeps words[0] below in range.
      ASSERT_EQ(words.size(), 1u);
      EXPECT_EQ(words[0].rfind(k.says, 0), 0u) << words[0];
      // The file name follows the first ": ": in "report kept: problem-report-1.txt" that is at
      // 11, so the name starts at 13.
      const std::string file = words[0].substr(words[0].find(": ") + 2);
      EXPECT_EQ(file.rfind(k.file_start, 0), 0u) << file;
      EXPECT_TRUE(std::ifstream(saves.path() + "/" + file).good()) << file;
    }
    host.reset();
  }
  ::unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
}  // namespace kingdom
