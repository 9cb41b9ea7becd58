#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <functional>
#include <string>

#include "platform/sdl/screenshot_file.hpp"
#include "platform/services/file_analytics.hpp"
#include "platform/storage/ini_file_storage.hpp"
#include "test_files.hpp"
#include "test_session.hpp"

namespace kingdom {
namespace {

using testing::read_file;
using testing::write_file;

// Each case runs in a child process of its own, so that a mount, a file size limit or a dropped
// privilege never reaches the rest of the suite, and a hang ends in the alarm instead of the test's
// timeout. The child answers with "" when all held, "skip: why" when the machine cannot make the case,
// or what went wrong.
std::string in_child(const std::function<std::string()>& body) {
  int answer[2];
  if (pipe(answer) != 0) return "no pipe";
  const pid_t child = fork();
  if (child < 0) return "no fork";
  if (child == 0) {
    close(answer[0]);
    alarm(20);
    const std::string said = body();
    if (write(answer[1], said.data(), said.size()) != static_cast<ssize_t>(said.size())) _exit(3);
    _exit(0);
  }
  close(answer[1]);
  std::string said;
  char buffer[512];
  for (ssize_t n; (n = read(answer[0], buffer, sizeof buffer)) > 0;)
    said.append(buffer, static_cast<std::size_t>(n));
  close(answer[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFSIGNALED(status))
    return "the child died of signal " + std::to_string(WTERMSIG(status)) + " (a hang?)";
  return said;
}

// A save as the game writes one, gold `gold`.
void save_gold(const std::string& folder, double gold) {
  ini_file_storage store(folder);
  store.open("qor.dat", true);
  store.write_real("game_data", "gold", gold);
  for (int k = 1; k <= 7; ++k)
    store.write_real("castle_section", "castle_slot_army_id" + std::to_string(k), k);
  store.close();
}

std::string leftover_temporaries(const std::string& folder) {
  std::string found;
  if (DIR* dir = opendir(folder.c_str())) {
    while (const dirent* e = readdir(dir)) {
      const std::string name = e->d_name;
      if (name.size() > 4 && name.substr(name.size() - 4) == ".tmp" && name.rfind("qor.dat.", 0) == 0 &&
          name != "qor.dat.tmp")
        found += name + " ";
    }
    closedir(dir);
  }
  return found;
}

// A root child gives up the rights that let it write where the owner cannot, as a player's game has none.
std::string drop_root() {
  if (geteuid() != 0) return "";
  if (setgid(65534) != 0 || setuid(65534) != 0) return "skip: cannot become an ordinary user";
  return "";
}

// A tmpfs of `kib` KiB mounted on `folder` in a mount namespace of the child's own: as root, or in a user
// namespace where the kernel allows one.
std::string mount_small_disk(const std::string& folder, int kib) {
  const uid_t uid = getuid();
  const gid_t gid = getgid();
  if (unshare(CLONE_NEWNS) != 0) {
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return "skip: no mount namespace here";
    // Inside the user namespace the child stays itself, so the files it makes are its own.
    write_file("/proc/self/setgroups", "deny");
    write_file("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1");
    write_file("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1");
  }
  mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
  const std::string options = "size=" + std::to_string(kib) + "k";
  if (mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0) return "skip: cannot mount a tmpfs";
  return "";
}

// Fills the disk under `folder` until a write is refused.
void fill_disk(const std::string& folder) {
  const int fd = open((folder + "/filler").c_str(), O_WRONLY | O_CREAT, 0644);
  const std::string block(4096, 'x');
  while (write(fd, block.data(), block.size()) > 0) {
  }
  close(fd);
}

struct write_case {
  const char* what;
  // Breaks the folder after the old save is written; "" or "skip: why".
  std::function<std::string(const std::string& folder)> damage;
  // The short reason the save must fail with, or "" when it must succeed.
  std::string fails_with;
  // A further check of the folder after the save; "" when it holds.
  std::function<std::string(const std::string& folder)> after = [](const std::string&) { return ""; };
};

// A save that cannot be written leaves the old one byte for byte and no temporary; one that can is
// written whole and never through what lay in the folder before.
TEST(storage_damage_test, a_save_fails_soundly_or_succeeds_past_what_lies_in_the_folder) {
  const write_case cases[] = {
      {"a full disk",
       [](const std::string& f) {
         // The old save is rewritten onto the small disk, which is then filled.
         const std::string old = read_file(f + "/qor.dat");
         if (std::string why = mount_small_disk(f, 64); !why.empty()) return why;
         write_file(f + "/qor.dat", old);
         fill_disk(f);
         return std::string();
       },
       "the disk is full"},
      {"a disk that refuses a file that large (the full disk where no tmpfs can be mounted)",
       [](const std::string&) {
         signal(SIGXFSZ, SIG_IGN);
         const rlimit small{1024, RLIM_INFINITY};
         return setrlimit(RLIMIT_FSIZE, &small) == 0 ? std::string()
                                                     : std::string("skip: no file size limit");
       },
       "the file is too large for the disk"},
      {"a read-only folder",
       [](const std::string& f) {
         chmod(f.c_str(), 0555);
         return drop_root();
       },
       "the save folder cannot be written"},
      {"a disk mounted read-only",
       [](const std::string& f) {
         const std::string old = read_file(f + "/qor.dat");
         if (std::string why = mount_small_disk(f, 64); !why.empty()) return why;
         write_file(f + "/qor.dat", old);
         return mount(nullptr, f.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0
                    ? std::string()
                    : std::string("skip: cannot remount read-only");
       },
       "the disk is read-only"},
      {"qor.dat is a folder",
       [](const std::string& f) {
         unlink((f + "/qor.dat").c_str());
         mkdir((f + "/qor.dat").c_str(), 0755);
         return std::string();
       },
       "qor.dat is a folder"},
      {"a folder where the old fixed temporary was",
       [](const std::string& f) {
         mkdir((f + "/qor.dat.tmp").c_str(), 0755);
         return std::string();
       },
       ""},
      {"a link where the old fixed temporary was",
       [](const std::string& f) {
         write_file(f + "/elsewhere", "not a save\n");
         return symlink((f + "/elsewhere").c_str(), (f + "/qor.dat.tmp").c_str()) == 0 ? "" : "no link";
       },
       "",
       [](const std::string& f) {
         return read_file(f + "/elsewhere") == "not a save\n" ? "" : "the link's target was written";
       }},
      {"a pipe where the old fixed temporary was",
       [](const std::string& f) { return mkfifo((f + "/qor.dat.tmp").c_str(), 0644) == 0 ? "" : "no pipe"; },
       ""},
      {"a temporary left by a killed game",
       [](const std::string& f) {
         write_file(f + "/qor.dat.999999.1.tmp", "[game_data]\ngold=");
         return std::string();
       },
       "",
       [](const std::string& f) {
         struct stat st {};
         return stat((f + "/qor.dat.999999.1.tmp").c_str(), &st) != 0 ? "" : "the leftover stayed";
       }},
  };
  for (const write_case& c : cases) {
    testing::temp_folder folder;
    const std::string f = folder.path();
    save_gold(f, 111);
    const std::string said = in_child([&]() -> std::string {
      std::string old = read_file(f + "/qor.dat");
      if (std::string why = c.damage(f); !why.empty()) return why;
      if (c.fails_with != "qor.dat is a folder") old = read_file(f + "/qor.dat");
      ini_file_storage store(f);
      store.open("qor.dat", true);
      store.write_real("game_data", "gold", 222);
      for (int k = 1; k <= 400; ++k) store.write_real("castle_section", "padding" + std::to_string(k), k);
      store.close();
      if (store.write_failure() != c.fails_with)
        return "the save said \"" + store.write_failure() + "\", not \"" + c.fails_with + "\"";
      if (const std::string left = leftover_temporaries(f); !left.empty()) return "temporaries left: " + left;
      if (!c.fails_with.empty()) {
        if (c.fails_with != "qor.dat is a folder" && read_file(f + "/qor.dat") != old)
          return "the old save changed";
        // Once the cause is gone, the next save goes through.
        if (c.fails_with == "the disk is full") unlink((f + "/filler").c_str());
        if (c.fails_with == "qor.dat is a folder") rmdir((f + "/qor.dat").c_str());
        if (c.fails_with == "the file is too large for the disk") {
          const rlimit any{RLIM_INFINITY, RLIM_INFINITY};
          setrlimit(RLIMIT_FSIZE, &any);
        }
        // Nothing but the machine's owner can free these.
        if (c.fails_with == "the save folder cannot be written" || c.fails_with == "the disk is read-only")
          return "";
        store.open("qor.dat", true);
        store.write_real("game_data", "gold", 333);
        store.close();
        if (!store.write_failure().empty()) return "the next save failed too: " + store.write_failure();
        store.open("qor.dat");
        if (store.read_real("game_data", "gold", -1) != 333) return "the next save is not on the disk";
        return c.after(f);
      }
      store.open("qor.dat");
      if (store.read_real("game_data", "gold", -1) != 222) return "the save is not on the disk";
      if (store.read_real("castle_section", "padding400", -1) != 400) return "the save is not whole";
      return c.after(f);
    });
    if (said.rfind("skip:", 0) == 0)
      std::printf("%s: not made on this machine (%s)\n", c.what, said.c_str());
    else
      EXPECT_EQ(said, "") << c.what;
  }
}

struct read_case {
  const char* what;
  std::function<std::string(const std::string& folder)> damage;
  bool present;               // whether the game sees a file there (and asks before replacing it)
  std::string damage_starts;  // the start of the reason it cannot be read, "" when it can
  double gold;                // what the game then reads
};

// A save that cannot be read is told as damaged, reads nothing, and is not touched by reading.
TEST(storage_damage_test, a_save_that_cannot_be_read_is_damaged_and_left_alone) {
  const read_case cases[] = {
      {"an unreadable file",
       [](const std::string& f) {
         chmod(f.c_str(), 0755);
         chmod((f + "/qor.dat").c_str(), 0);
         return drop_root();
       },
       true, "permission denied", -1},
      {"a file of 1 GiB",
       [](const std::string& f) {
         return truncate((f + "/qor.dat").c_str(), 1LL << 30) == 0 ? "" : "no large file";
       },
       true, "it is 1048576 KiB, too large to be a saved game", -1},
      {"a file just over 1 MiB",
       [](const std::string& f) {
         return truncate((f + "/qor.dat").c_str(), (1 << 20) + 1) == 0 ? "" : "no large file";
       },
       true, "it is 1024 KiB, too large", -1},
      {"a pipe named qor.dat",
       [](const std::string& f) {
         unlink((f + "/qor.dat").c_str());
         return mkfifo((f + "/qor.dat").c_str(), 0644) == 0 ? "" : "no pipe";
       },
       false, "", -1},
      {"a byte-order mark before the first section",
       [](const std::string& f) {
         return write_file(f + "/qor.dat", "\xEF\xBB\xBF[game_data]\r\ngold=555\r\n") ? "" : "no file";
       },
       true, "", 555},
  };
  for (const read_case& c : cases) {
    testing::temp_folder folder;
    const std::string f = folder.path();
    save_gold(f, 111);
    const std::string said = in_child([&]() -> std::string {
      if (std::string why = c.damage(f); !why.empty()) return why;
      struct stat before {};
      lstat((f + "/qor.dat").c_str(), &before);
      ini_file_storage store(f);
      if (store.exists("qor.dat") != c.present) return "exists() is wrong";
      const std::string damage = store.damage("qor.dat");
      if (damage.rfind(c.damage_starts, 0) != 0 || damage.empty() != c.damage_starts.empty())
        return "damage says \"" + damage + "\"";
      store.open("qor.dat");
      if (store.read_real("game_data", "gold", -1) != c.gold) return "read the wrong gold";
      store.close();
      struct stat after {};
      lstat((f + "/qor.dat").c_str(), &after);
      if (after.st_size != before.st_size || after.st_mtim.tv_sec != before.st_mtim.tv_sec ||
          after.st_mtim.tv_nsec != before.st_mtim.tv_nsec || after.st_mode != before.st_mode)
        return "reading changed the file";
      return "";
    });
    if (said.rfind("skip:", 0) == 0)
      std::printf("%s: not made on this machine (%s)\n", c.what, said.c_str());
    else
      EXPECT_EQ(said, "") << c.what;
  }
}

// The analytics file is appended to only when it is a plain file: never through a link, never waiting on
// a pipe.
TEST(storage_damage_test, the_analytics_file_is_never_a_link_or_a_pipe) {
  testing::temp_folder folder;
  const std::string f = folder.path();
  const std::string said = in_child([&]() -> std::string {
    write_file(f + "/target", "mine\n");
    symlink((f + "/target").c_str(), (f + "/linked.jsonl").c_str());
    mkfifo((f + "/piped.jsonl").c_str(), 0644);
    file_analytics linked(f + "/linked.jsonl"), piped(f + "/piped.jsonl"), plain(f + "/plain.jsonl");
    linked.send_event("Game_event", "Tutorial_end");
    piped.send_event("Game_event", "Tutorial_end");
    plain.send_event("Game_event", "Tutorial_end");
    if (read_file(f + "/target") != "mine\n") return "written through the link";
    if (read_file(f + "/plain.jsonl") != "{\"category\":\"Game_event\",\"action\":\"Tutorial_end\"}\n")
      return "the plain file lacks the event";
    return "";
  });
  EXPECT_EQ(said, "");
}

// F12's screenshot is a file of its own: what lies at its name (an earlier shot, a link, a pipe) is left
// alone and never waited on, and a shot the disk refuses leaves nothing behind.
TEST(storage_damage_test, a_screenshot_is_a_new_file_of_its_own) {
  const std::time_t when = 1767236645;
  std::tm local{};
  localtime_r(&when, &local);
  char stem[32];
  std::strftime(stem, sizeof stem, "screenshot-%Y%m%d-%H%M%S", &local);
  const std::string name = std::string("/") + stem + ".png", next = std::string("/") + stem + "-2.png";
  const struct {
    const char* what;
    std::function<std::string(const std::string& f, const std::string& outside)> plant;
    std::string written;  // the file the shot goes to, "" when it must fail
    // What the file outside the folder must then hold; nullptr when it must not exist.
    const char* outside_holds = nullptr;
  } cases[] = {
      {"nothing there", [](const std::string&, const std::string&) { return ""; }, name},
      {"an earlier shot of the same second",
       [&](const std::string& f, const std::string&) {
         return write_file(f + name, "earlier") ? "" : "no file";
       },
       next},
      {"a link to a file outside the folder",
       [&](const std::string& f, const std::string& outside) {
         write_file(outside + "/victim", "mine\n");
         return symlink((outside + "/victim").c_str(), (f + name).c_str()) == 0 ? "" : "no link";
       },
       next, "mine\n"},
      {"a link to where no file is yet",
       [&](const std::string& f, const std::string& outside) {
         return symlink((outside + "/victim").c_str(), (f + name).c_str()) == 0 ? "" : "no link";
       },
       next},
      {"a pipe",
       [&](const std::string& f, const std::string&) {
         return mkfifo((f + name).c_str(), 0644) == 0 ? "" : "no pipe";
       },
       next},
      {"a disk that refuses a file that large",
       [](const std::string&, const std::string&) {
         signal(SIGXFSZ, SIG_IGN);
         const rlimit small{4096, RLIM_INFINITY};
         return setrlimit(RLIMIT_FSIZE, &small) == 0 ? std::string()
                                                     : std::string("skip: no file size limit");
       },
       ""},
  };
  for (const auto& c : cases) {
    testing::temp_folder folder, elsewhere;
    const std::string f = folder.path(), outside = elsewhere.path();
    const std::string said = in_child([&]() -> std::string {
      if (std::string why = c.plant(f, outside); !why.empty()) return why;
      // Read only where a plain file lies, so that the test itself never waits on the pipe.
      const auto plain_bytes = [](const std::string& path) {
        struct stat st {};
        return lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? read_file(path) : std::string();
      };
      const std::string before = plain_bytes(f + name);
      SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 128, 128, 32, SDL_PIXELFORMAT_RGBA32);
      // Noise, so that the PNG cannot be squeezed under the size limit.
      auto* pixels = static_cast<std::uint8_t*>(picture->pixels);
      std::uint32_t noise = 2463534242u;
      for (int i = 0; i < picture->pitch * picture->h; ++i) {
        noise ^= noise << 13;
        noise ^= noise >> 17;
        noise ^= noise << 5;
        pixels[i] = static_cast<std::uint8_t>(noise);
      }
      std::string error;
      const std::string path = save_screenshot(picture, f, when, error);
      SDL_FreeSurface(picture);
      if (path != (c.written.empty() ? "" : f + c.written))
        return "the shot went to \"" + path + "\" (" + error + ")";
      if (c.written.empty()) {
        if (error.find("the file is too large for the disk") == std::string::npos)
          return "said \"" + error + "\"";
        if (DIR* dir = opendir(f.c_str())) {
          std::string left;
          while (const dirent* e = readdir(dir))
            if (e->d_name[0] != '.') left += e->d_name;
          closedir(dir);
          if (!left.empty()) return "left behind: " + left;
        }
        return "";
      }
      if (read_file(path).rfind("\x89PNG\r\n", 0) != 0) return "the shot is not a PNG";
      if (c.written == next && plain_bytes(f + name) != before) return "what lay at the name changed";
      struct stat st {};
      const bool outside_exists = lstat((outside + "/victim").c_str(), &st) == 0;
      if (!c.outside_holds && outside_exists) return "the link made a file outside the folder";
      if (c.outside_holds && read_file(outside + "/victim") != c.outside_holds)
        return "written through the link";
      return "";
    });
    if (said.rfind("skip:", 0) == 0)
      std::printf("%s: not made on this machine (%s)\n", c.what, said.c_str());
    else
      EXPECT_EQ(said, "") << c.what;
  }
}

}  // namespace
}  // namespace kingdom
