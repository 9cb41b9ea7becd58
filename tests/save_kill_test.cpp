/*
 * Kills a game with SIGKILL 200 times while it saves a new state every frame, and checks after
 * each kill that the file on disk is one whole save. A forked child plays and announces each
 * save's number through a pipe before writing it; the parent waits a random time, kills it, drains
 * the pipe and compares the last number announced with the one in the file. The contents follow
 * from the number alone, so the parent can rebuild what the file should hold. Each round counts on
 * from the save the last one left.
 */
#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <string>

#include "data/game_data.hpp"
#include "platform/storage/ini_file_storage.hpp"
#include "save/load_save.hpp"
#include "save/save_format.hpp"
#include "test_session.hpp"
#include "world/castle.hpp"
#include "world/hero.hpp"
#include "world/neutral.hpp"

namespace kingdom {
namespace {

// Save number k: every value of the file follows from k, so a file mixed from two saves cannot pass.
saved_game save_number(long long k) {
  saved_game g;
  // Gold carries k itself, which is how `holds_save` learns from a file which save it claims to
  // be.
  g.gold = k;
  g.level = static_cast<int>(1 + k % 1000);
  for (int i = 1; i <= slot_count; ++i) {
    const auto s = static_cast<std::size_t>(i);
    // The remainders keep ids and amounts at 1 or more, so no slot is empty. For k = 9 and i = 1
    // the id is 1 + 10 % 7 = 4.
    g.castle_slot_army_id[s] = static_cast<int>(1 + (k + i) % 7);
    g.castle_slot_army_amount[s] = static_cast<int>(1 + (k * i) % 500);
    g.slot_army_id[s] = static_cast<int>(1 + (k + 2 * i) % 25);
    g.slot_army_amount[s] = static_cast<int>(1 + (k + i) % 300);
  }
  for (dwelling_id d : all_dwellings()) {
    g.army_amount[d] = static_cast<int>(10000 + k);
    // Each dwelling takes one bit of k: k = 5, binary 101, has dwellings 1 and 3 built and 2 not.
    g.building[d] = static_cast<int>((k >> (d.value - 1)) & 1);
  }
  g.max_mana = 80;
  // Runs from 0 to 80, so it never passes `max_mana`.
  g.current_mana = static_cast<int>(k % 81);
  return g;
}

// Puts save number k into the live objects, which must exist already: a frame has to have run
// since the start. The parties are left as they are.
void shape_world(runtime& rt, long long k) {
  const saved_game g = save_number(k);
  game_data& data = *rt.find<game_data>();
  data.gold[1] = g.gold;
  data.level = g.level;
  castle& c = *rt.find<castle>();
  c.army_amount = g.army_amount;
  c.castle_slot_army_id = g.castle_slot_army_id;
  c.castle_slot_army_amount = g.castle_slot_army_amount;
  c.building = g.building;
  hero& h = *rt.find<hero>();
  h.slot_army_id = g.slot_army_id;
  h.slot_army_amount = g.slot_army_amount;
  h.max_mana = g.max_mana;
  h.current_mana = g.current_mana;
}

// The game itself, saving a new state every frame until it is killed. Before each save it tells the
// parent which save it is about to write.
[[noreturn]] void save_every_frame(const std::string& folder, long long first, int report_fd) {
  headless_platform host(1280, 720, KINGDOM_ASSETS, folder);
  session game(host, host.local_advert_service(), host.local_analytics(), false);
  game.rt().set_fixed_seed(7);
  game.start(start_mode::new_game);
  game.frame();
  for (long long k = first;; ++k) {
    shape_world(game.rt(), k);
    game.rt().find<load_save>()->save = 1;
    // Reported before the frame that saves, so the number read by the parent can be ahead of the
    // file but not behind it. A failed write ends the child by itself, which the parent takes as a
    // failure.
    if (write(report_fd, &k, sizeof k) != static_cast<ssize_t>(sizeof k)) _exit(3);
    game.frame();
  }
}

// Reads the save as the game would; false when a value is not that of save `k` or a party is missing.
bool holds_save(const std::string& folder, long long& k) {
  ini_file_storage store(folder);
  if (!store.exists(save_format::file_name)) return false;
  store.open(save_format::file_name, false);
  const saved_game got = save_format::read_game(store);
  // The file names its own number, and everything else is held against that; k is therefore set
  // even when the answer is false.
  k = got.gold;
  const saved_game want = save_number(k);
  bool same = got.level == want.level && got.army_amount == want.army_amount &&
              got.castle_slot_army_id == want.castle_slot_army_id &&
              got.castle_slot_army_amount == want.castle_slot_army_amount && got.building == want.building &&
              got.slot_army_id == want.slot_army_id && got.slot_army_amount == want.slot_army_amount &&
              got.max_mana == want.max_mana && got.current_mana == want.current_mana;
  for (int n = 1; n <= 40; ++n) same = same && save_format::party_listed(store, n);
  store.close();
  return same;
}

// Whether a save's temporary ("qor.dat.<pid>.<n>.tmp") lies in the folder: the kill came mid-write.
bool temporary_left(const std::string& folder) {
  bool found = false;
  if (DIR* dir = opendir(folder.c_str())) {
    while (const dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      // More than 12 characters means that something stands between the 8 of "qor.dat." and the 4
      // of ".tmp"; in "qor.dat.tmp" one dot would serve both.
      found = found ||
              (name.rfind("qor.dat.", 0) == 0 && name.size() > 12 && name.substr(name.size() - 4) == ".tmp");
    }
    closedir(dir);
  }
  return found;
}

TEST(save_kill_test, a_game_killed_while_it_saves_leaves_the_previous_save_or_the_new_one) {
  testing::temp_folder folder;
  {
    // Save number 0 is finished before the first fork, so a kill that comes before any new save
    // still finds a whole file.
    testing::test_session first(start_mode::new_game, 1280, 720, 7, folder.path());
    first.run("frames 1");
    shape_world(first.rt(), 0);
    first.rt().find<load_save>()->save = 1;
    first.run("frames 1");
  }
  std::mt19937 pick(20240611);
  const int kills = 200;
  int killed_mid_write = 0, found_old = 0, found_new = 0;
  long long saves = 0, on_disk = 0;
  ASSERT_TRUE(holds_save(folder.path(), on_disk));
  for (int kill = 0; kill < kills; ++kill) {
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(report[0]);
      save_every_frame(folder.path(), on_disk + 1, report[1]);
    }
    // The parent's own writing end has to be closed, or the reads after the kill would wait for
    // ever instead of reaching the end of the pipe.
    close(report[1]);
    // Between 2 and 42 milliseconds, so that kills fall at different points of the start and of a
    // save.
    usleep(2000 + pick() % 40000);
    ::kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "kill " << kill << ": the game stopped by itself";
    // Stays at `on_disk` when the child was killed before it reported anything.
    long long begun = on_disk, k = 0;
    while (read(report[0], &k, sizeof k) == static_cast<ssize_t>(sizeof k)) begun = k;
    close(report[0]);

    if (temporary_left(folder.path())) ++killed_mid_write;
    long long found = -1;
    ASSERT_TRUE(holds_save(folder.path(), found)) << "kill " << kill << ": no whole save on disk";
    // The save being written when the kill came is `begun`; the one before it is whole on disk.
    ASSERT_TRUE(found == begun || found == begun - 1 || (begun == on_disk && found == on_disk))
        << "kill " << kill << ": found save " << found << ", the game had begun save " << begun;
    // With save 12 on disk and 13 to 15 announced, finding 15 counts as the new save and 14 as the
    // previous one. With nothing announced, finding 12 again counts as the previous one.
    const bool reported = begun != on_disk;
    reported&& found == begun ? ++found_new : ++found_old;
    saves += found - on_disk;
    on_disk = found;
  }
  std::printf(
      "%d kills: %lld saves completed, %d found the new save, %d the previous one, %d landed while a "
      "save was being written\n",
      kills, saves, found_new, found_old, killed_mid_write);
  EXPECT_GT(saves, kills) << "the kills came before the game had saved at all";
}

}  // namespace
}  // namespace kingdom
