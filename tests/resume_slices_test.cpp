// Continue of a killed game played back in slices, as the page does it: the host draws the bar and hears
// the player between them, and the game resumed is the very same as one played back all at once.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <random>
#include <string>

#include "frontend/continue_button.hpp"
#include "platform/storage/journal_file.hpp"
#include "save/save_format.hpp"
#include "test_files.hpp"
#include "test_session.hpp"

namespace kingdom {
namespace {

using testing::read_file;
using testing::temp_folder;
using testing::test_session;
using testing::write_file;

std::string journal_path(const std::string& folder) {
  return folder + "/" + journal_file::file_name;
}
std::string save_path(const std::string& folder) {
  return folder + "/" + save_format::file_name;
}

// What a kill leaves in a folder: the journal and the saved game.
struct kept_files {
  std::string journal, save;
};
kept_files files_in(const std::string& folder) {
  return {read_file(journal_path(folder)), read_file(save_path(folder))};
}
void put_files(const kept_files& files, const std::string& folder) {
  write_file(journal_path(folder), files.journal);
  if (!files.save.empty()) write_file(save_path(folder), files.save);
}

// A game of the tour's hero (level 8, a full army) played for a while with taps all over the display, some
// of them on parties that start battles, and let go without ending as a kill would: the files it leaves
// and its state at its last frame.
struct played_game {
  kept_files files;
  std::string dump;
};
played_game play_and_let_go(unsigned seed, int frames) {
  temp_folder folder;
  write_file(save_path(folder.path()), read_file(KINGDOM_SOURCE "/docs/screens/tour/qor.dat"));
  played_game out;
  {
    test_session s(start_mode::continue_game, 1280, 720, seed, folder.path());
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> x(0, 1280), y(0, 720);
    std::uniform_int_distribution<int> wait(1, 40);
    while (!s.game().stopped() && static_cast<int>(s.rt().frame()) < frames)
      s.run("press " + std::to_string(x(random)) + " " + std::to_string(y(random)) +
            "\nframes 1\nrelease\nframes " + std::to_string(wait(random)));
    out.dump = s.dump();
  }
  out.files = files_in(folder.path());
  return out;
}

// The menu of a launch in `folder` whose replays are sliced `slice_ns` at a time, with Continue tapped:
// the replay is begun, and waits for the host's frames.
bool tap_continue(test_session& menu, std::int64_t slice_ns) {
  menu.host().set_replay_slice_ns(slice_ns);
  if (!menu.run("frames 5") || !menu.rt().resume_offered()) return false;
  const continue_button* button = menu.rt().find<continue_button>();
  if (!button) return false;
  return menu.run("scene_tap " + std::to_string(button->x) + " " + std::to_string(button->y));
}

// The state of the game continued all at once in `folder`, and whether it came from the journal.
std::string continued_at_once(const std::string& folder, bool& resumed) {
  test_session s(start_mode::continue_game, 1280, 720, 99, folder);
  resumed = s.game().resumed();
  return s.dump();
}

TEST(resume_slices_test, a_journal_played_back_in_slices_resumes_the_game_as_played_back_at_once) {
  const played_game played = play_and_let_go(31, 3000);
  ASSERT_FALSE(played.files.journal.empty());
  {
    temp_folder folder;
    put_files(played.files, folder.path());
    bool resumed = false;
    ASSERT_EQ(continued_at_once(folder.path(), resumed), played.dump) << "the replay at once differs";
    ASSERT_TRUE(resumed);
  }
  struct row {
    const char* what;
    std::int64_t slice_ns;
    // A line the player's host gives in every third frame of the bar: none, or taps and Back, or a
    // finger put down and never lifted before the game goes on.
    const char* during_bar;
    int fewest_slices;
  };
  const row rows[] = {
      {"a slice each frame", 1, "", 100},
      {"a slice each frame, taps and Back during the bar", 1, "tap 640 360\nkey back", 100},
      {"slices of 200 microseconds, a finger held down", 200'000, "press 1000 600", 2},
      {"slices of 10 ms", 10'000'000, "move 30 30", 1},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    temp_folder folder;
    put_files(played.files, folder.path());
    std::string after_more_play;
    {
      test_session menu(start_mode::menu, 1280, 720, 8, folder.path());
      ASSERT_TRUE(tap_continue(menu, r.slice_ns));
      int slices = 0;
      while (menu.game().resuming() && slices < 100000) {
        ++slices;
        ASSERT_TRUE(menu.run(slices % 3 == 0 && *r.during_bar ? r.during_bar : "frames 1"));
      }
      ASSERT_FALSE(menu.game().resuming());
      EXPECT_GE(slices, r.fewest_slices) << "the replay was not sliced";
      EXPECT_TRUE(menu.game().resumed());
      EXPECT_EQ(menu.dump(), played.dump);
      // Live play goes on from there into the journal, and a kill now continues from it as well.
      menu.run("release\ntap 700 420\nframes 120");
      after_more_play = menu.dump();
    }
    bool resumed = false;
    EXPECT_EQ(continued_at_once(folder.path(), resumed), after_more_play);
    EXPECT_TRUE(resumed);
  }
}

TEST(resume_slices_test, a_game_killed_while_its_journal_plays_back_leaves_its_files_and_continues_again) {
  const played_game played = play_and_let_go(47, 2000);
  ASSERT_FALSE(played.files.journal.empty());
  // Killed at once after the tap on Continue, after a few slices, and with the replay all but done.
  for (const int slices_before_kill : {0, 3, 150}) {
    SCOPED_TRACE(std::to_string(slices_before_kill) + " slices before the kill");
    temp_folder folder;
    put_files(played.files, folder.path());
    {
      test_session menu(start_mode::menu, 1280, 720, 8, folder.path());
      ASSERT_TRUE(tap_continue(menu, 1));
      for (int n = 0; n < slices_before_kill; ++n) menu.run("frames 1");
      ASSERT_TRUE(menu.game().resuming()) << "the replay ended before the kill";
    }
    const kept_files left = files_in(folder.path());
    EXPECT_EQ(left.journal, played.files.journal) << "the journal changed";
    EXPECT_EQ(left.save, played.files.save) << "the saved game changed";
    struct stat st {};
    EXPECT_NE(::lstat((journal_path(folder.path()) + ".aside").c_str(), &st), 0) << "a journal was set aside";
    bool resumed = false;
    EXPECT_EQ(continued_at_once(folder.path(), resumed), played.dump);
    EXPECT_TRUE(resumed);
  }
}

}  // namespace
}  // namespace kingdom
