#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <memory>

#include "app/options.hpp"
#include "app/script_runner.hpp"
#include "app/session.hpp"
#include "app/state_dump.hpp"
#include "platform/headless/headless_platform.hpp"
#include "platform/sdl/message_box.hpp"
#include "platform/sdl/sdl_platform.hpp"
#include "platform/storage/asset_folder.hpp"
#include "platform/storage/data_folder.hpp"
#include "platform/storage/file_error.hpp"
#include "platform/storage/sheet_check.hpp"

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

bool read_script(const std::string& path, std::string& text, std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0) {
    error = "cannot read the script " + path + ": " + file_error_text(errno);
    if (fd >= 0) ::close(fd);
    return false;
  }
  bool ok = S_ISREG(st.st_mode);
  if (!ok)
    error = "cannot read the script " + path + ": " +
            (S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a file");
  char buffer[16384];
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

int run(session& s, options o, const std::string& script) {
  s.rt().set_fixed_seed(o.seed);
  input_recorder* recording = nullptr;
  s.stamp_first_frame_to(o.first_frame_file);
  if (!o.frame_log_file.empty() && !s.log_frames_to(o.frame_log_file))
    return refuse("cannot write the frame log " + o.frame_log_file);
  if (!o.record_file.empty()) {
    o.density = s.adverts().density();
    auto recorder = std::make_unique<input_recorder>(o.record_file, replay_options(o));
    if (!recorder->ok())
      return refuse("cannot write the recording " + o.record_file + ": " + recorder->failure());
    recording = recorder.get();
    s.record_to(std::move(recorder));
  }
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
  if (o.help) {
    std::printf("%s", usage_text().c_str());
    const std::string saves = o.save_dir.empty() ? user_data_folder(error) : o.save_dir;
    if (saves.empty())
      std::printf("saved games: %s\n", error.c_str());
    else
      std::printf("saved games live in %s\n", saves.c_str());
    return 0;
  }
  if (o.version) {
    std::printf("Small Kingdom %s\n", KINGDOM_VERSION);
    return 0;
  }
  std::string script;
  if (!o.script_file.empty()) {
    if (!read_script(o.script_file, script, error)) return refuse(error);
    if (!apply_script_header(script.substr(0, script.find('\n')), o, error)) return refuse(error);
  }
  const std::string assets = o.asset_dir.empty() ? find_asset_folder() : o.asset_dir;
  if (assets.empty())
    return fail("the game's assets are missing: build the project (cmake --build) or install it");
  // A player who starts the game from the desktop has no terminal: a window run also says it in a box.
  const bool played_in_window = !o.headless && o.script_file.empty();
  auto fail_to_start = [&](const std::string& line) {
    const int status = fail(line);
    if (played_in_window) show_error_box(line);
    return status;
  };
  const std::string saves = o.save_dir.empty() ? user_data_folder(error) : o.save_dir;
  if (saves.empty() || !make_folders(saves, error)) return fail_to_start(error);
  data_folder_lock lock;
  if (!lock.take(saves, error)) return fail_to_start(error);

  if (o.headless) {
    headless_platform host(o.display_w, o.display_h, assets, saves);
    if (!host.manifest_loaded()) return fail("the game's assets are missing: no " + assets + "/images.tsv");
    const std::string damaged =
        check_sheets(assets, host.images(), art_density_for(o.display_w, o.display_h));
    if (!damaged.empty()) return fail(damaged);
    if (!o.has_seed) o.seed = host.entropy();
    if (o.density > 0) host.local_advert_service().set_density(o.density);
    session s(host, host.local_advert_service(), host.local_analytics(), false);
    return run(s, o, script);
  }
  sdl_platform::settings settings;
  settings.width = o.display_w;
  settings.height = o.display_h;
  settings.asset_folder = assets;
  settings.save_folder = saves;
  // Played from or into a script, game time is frame time, so that a replay runs the same either way.
  settings.frame_clock = !o.script_file.empty() || !o.record_file.empty();
  std::unique_ptr<sdl_platform> host = sdl_platform::open(settings, error);
  if (!host) return fail(error);
  if (!o.has_seed) o.seed = host->entropy();
  if (o.density > 0) host->local_advert_service().set_density(o.density);
  int status = 0;
  {
    session s(*host, host->local_advert_service(), host->local_analytics(), o.script_file.empty());
    status = run(s, o, script);
  }
  // The save, the recording and the dump are on the disk: quitting waits for nothing more.
  sdl_platform::end_process(status);
}
