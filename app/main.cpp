/*
 * Starts the program: it reads the options and any script, settles the data folder and locks it,
 * then plays one session on a headless or a window platform. Both ways go through run(), which
 * sets the session up, attaches the recording, plays from the script or the player, and writes the
 * dump. The exit status is 0 for success, 2 for a refused command line, script, recording or frame
 * log, and 1 for the other failures reported here.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <memory>

#include "app/options.hpp"
#include "app/report_format.hpp"
#include "app/script_runner.hpp"
#include "app/session.hpp"
#include "app/state_dump.hpp"
#include "data/catalogue.hpp"
#include "platform/headless/headless_platform.hpp"
#include "platform/sdl/message_box.hpp"
#include "platform/sdl/sdl_platform.hpp"
#include "platform/storage/asset_folder.hpp"
#include "platform/storage/data_folder.hpp"
#include "platform/storage/file_error.hpp"
#include "platform/storage/report_files.hpp"
#include "platform/storage/sheet_check.hpp"
#include "save/load_save.hpp"
#include "save/save_format.hpp"

#ifndef KINGDOM_VERSION
#define KINGDOM_VERSION "0.0.0"
#endif

using namespace kingdom;

namespace {
int fail(const std::string& line) {
  std::fprintf(stderr, "kingdom: %s\n", line.c_str());
  return 1;
}

// A bad command line: the reason and status 2.
int refuse(const std::string& line) {
  std::fprintf(stderr, "kingdom: %s\n", line.c_str());
  return 2;
}

// Appends the whole script to text. O_NONBLOCK keeps open() from waiting on a named pipe that has
// no writer, and anything but a regular file is then turned away. After a failed read, text may
// hold part of the file.
bool read_script(const std::string& path, std::string& text, std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0) {
    // The error text is made before close(), which could change errno.
    error = "cannot read the script " + path + ": " + file_error_text(errno);
    if (fd >= 0) ::close(fd);
    return false;
  }
  bool ok = S_ISREG(st.st_mode);
  if (!ok)
    error = "cannot read the script " + path + ": " +
            (S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a file");
  char buffer[16384];
  // n starts at 1 only to enter the loop, and 0 means the end of the file. An interrupted read
  // leaves n at -1, so the loop goes round again.
  for (ssize_t n = 1; ok && n != 0;) {
    n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = "cannot read the script " + path + ": " + file_error_text(errno);
      ok = false;
    } else {
      text.append(buffer, static_cast<std::size_t>(n));
    }
  }
  ::close(fd);
  return ok;
}

// Plays one session and returns the exit status. The options come by value because the speed,
// density and insets really in use are filled in here, before replay_options() writes them into
// the journal and the recording.
int run(session& s, options o, const std::string& script, const std::string& saves) {
  s.rt().set_fixed_seed(o.seed);
  input_recorder* recording = nullptr;
  s.stamp_first_frame_to(o.first_frame_file);
  if (!o.frame_log_file.empty() && !s.log_frames_to(o.frame_log_file))
    return refuse("cannot write the frame log " + o.frame_log_file);
  // A replayed script starts its battles at the speed it names, or the first; a player at the one last
  // chosen.
  if (o.speed == 0 && !o.script_file.empty()) o.speed = battle_speeds[0];
  // A speed of 0 is left here only for a player who named none. The speed last chosen is then read
  // back into o, so that a replay gets it too.
  if (o.speed > 0)
    s.rt().set_battle_speed(o.speed);
  else
    o.speed = s.rt().battle_speed();
  o.density = s.adverts().density();
  o.insets = s.rt().host().safe_insets();
  // A problem report replays in a folder of its own, from the saved game found in this one now.
  s.keep_problem_journal(replay_options(o) + " --fresh-folder");
  write_report_on_crash(saves, s.journal().crash_source());
  if (!o.record_file.empty()) {
    // Like a report, it carries the saved game it starts from, and so replays the same in any folder.
    std::string start_save;
    // Read before s.start(), since the session may store a newer save once it plays.
    const bool has_start_save = s.host().storage().stored_text(save_format::file_name, start_save);
    auto recorder = std::make_unique<input_recorder>(
        o.record_file, recording_head(replay_options(o), has_start_save, start_save));
    if (!recorder->ok())
      return refuse("cannot write the recording " + o.record_file + ": " + recorder->failure());
    // The recorder moves into the session, so this plain pointer is good only while the session
    // keeps it: finish() has to be called through it before record_to(nullptr).
    recording = recorder.get();
    s.record_to(std::move(recorder));
  }
  // The journal and the recorder are in place by now, so they can take the session's input from
  // its first frame.
  s.start(o.start);
  if (!o.script_file.empty()) {
    std::string error;
    script_runner runner(s);
    if (!runner.run(script, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 2;
    }
  } else {
    while (!s.stopped()) s.frame();
  }
  if (recording && !recording->finish())
    return refuse("cannot write the recording " + o.record_file + ": " + recording->failure());
  s.record_to(nullptr);
  if (!o.dump_file.empty()) {
    std::ofstream out(o.dump_file, std::ios::binary);
    out << dump_state(s);
    if (!out) return fail("cannot write the dump " + o.dump_file);
  }
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  options o;
  std::string error;
  if (!parse_options(argc, argv, o, error)) {
    std::fprintf(stderr, "kingdom: %s\n%s", error.c_str(), usage_text().c_str());
    return 2;
  }
  // Help and version answer before the script is read or the data folder locked, so they work
  // while another game is running.
  if (o.help) {
    std::printf("%s", usage_text().c_str());
    const std::string saves = o.save_dir.empty() ? user_data_folder(error) : o.save_dir;
    if (saves.empty())
      std::printf("saved games: %s\n", error.c_str());
    else
      std::printf("saved games live in %s\nproblem reports too (problem-report-1.txt is the newest)\n",
                  saves.c_str());
    return 0;
  }
  if (o.version) {
    std::printf("Small Kingdom %s\n", KINGDOM_VERSION);
    return 0;
  }
  std::string script, save;
  bool has_save = false;
  if (!o.script_file.empty()) {
    if (!read_script(o.script_file, script, error)) return refuse(error);
    // Only the first line can carry options. Without a newline, find() gives npos and substr()
    // takes the whole text.
    if (!apply_script_header(script.substr(0, script.find('\n')), o, error)) return refuse(error);
    if (!saved_game_of_script(script, has_save, save, error)) return refuse(error);
    // A script that carries a saved game never plays over the player's.
    o.fresh_folder = o.fresh_folder || has_save;
  }
  // A player who starts the game from the desktop has no terminal: a window run also says it in a box.
  const bool played_in_window = !o.headless && o.script_file.empty();
  auto fail_to_start = [&](const std::string& line) {
    const int status = fail(line);
    if (played_in_window) show_error_box(line);
    return status;
  };
  const std::string assets = o.asset_dir.empty() ? find_asset_folder() : o.asset_dir;
  if (assets.empty())
    return fail_to_start("the game's assets are missing: build the project (cmake --build) or install it");
  // A fresh folder wins over a --save-dir given with it, and the user's own folder is asked for
  // only when neither is named.
  const std::string saves = o.fresh_folder       ? make_fresh_folder(error)
                            : o.save_dir.empty() ? user_data_folder(error)
                                                 : o.save_dir;
  if (saves.empty() || !make_folders(saves, error)) return fail_to_start(error);
  // Made for this run only, and gone with it.
  struct fresh_folder_remover {
    // Empty unless this run made the folder, so that a player's own folder is not removed. main()
    // also clears it once it has removed the folder itself.
    std::string path;
    ~fresh_folder_remover() {
      if (!path.empty()) remove_fresh_folder(path);
    }
  } remover{o.fresh_folder ? saves : std::string()};
  // The save must be in place before the session looks for it. It cannot land on a player's save,
  // because has_save has already forced a fresh folder.
  if (has_save && !put_file(saves, save_format::file_name, save, error)) return fail(error);
  // Declared after the remover and so destroyed before it: on a return, the lock object is gone
  // before the folder is removed.
  data_folder_lock lock;
  if (!lock.take(saves, error)) return fail_to_start(error);

  if (o.headless) {
    headless_platform host(o.display_w, o.display_h, assets, saves);
    if (!host.manifest_loaded()) return fail("the game's assets are missing: no " + assets + "/images.tsv");
    const std::string damaged =
        check_sheets(assets, host.images(), art_density_for(o.display_w, o.display_h));
    if (!damaged.empty()) return fail(damaged);
    // An unseeded run draws its seed here, where run() can still write it into the replay options,
    // so that session can be replayed as well.
    if (!o.has_seed) o.seed = host.entropy();
    if (o.density > 0) host.local_advert_service().set_density(o.density);
    host.set_safe_insets(o.insets);
    session s(host, host.local_advert_service(), host.local_analytics(), false);
    const int status = run(s, o, script, saves);
    // Art found damaged while playing turns even a good run into status 1.
    return host.damaged_art().empty() ? status : fail(host.damaged_art());
  }
  sdl_platform::settings settings;
  settings.width = o.display_w;
  settings.height = o.display_h;
  settings.asset_folder = assets;
  settings.save_folder = saves;
  std::unique_ptr<sdl_platform> host = sdl_platform::open(settings, error);
  if (!host) return fail_to_start(error);
  if (!o.has_seed) o.seed = host->entropy();
  if (o.density > 0) host->local_advert_service().set_density(o.density);
  host->set_safe_insets(o.insets);
  // Kept outside the block so that the session is destroyed while its host still lives, and before
  // the process is ended below.
  int status = 0;
  {
    session s(*host, host->local_advert_service(), host->local_analytics(), o.script_file.empty());
    status = run(s, o, script, saves);
    // A window closed while its save failed never runs the frame whose toast would say so.
    const load_save* agent = s.rt().find<load_save>();
    // The agent belongs to the session, so its message has to be read inside this block.
    if (played_in_window && agent && !agent->untold_failure().empty())
      show_error_box("the game could not be saved as its window closed: " + agent->untold_failure());
  }
  if (!host->damaged_art().empty()) status = fail_to_start(host->damaged_art());
  // The save, the recording, the dump and any report are on the disk: quitting waits for nothing more
  // than a fresh folder's removal.
  if (!remover.path.empty()) {
    // The process ends through end_process() rather than a return, so the folder is removed by
    // hand. Clearing the path leaves the remover's destructor nothing to do if it still runs.
    remove_fresh_folder(remover.path);
    remover.path.clear();
  }
  sdl_platform::end_process(status);
}
