#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/options.hpp"
#include "app/script_runner.hpp"
#include "app/session.hpp"
#include "app/state_dump.hpp"
#include "platform/headless/headless_platform.hpp"
#include "platform/sdl/sdl_platform.hpp"
#include "platform/storage/asset_folder.hpp"
#include "platform/storage/ini_file_storage.hpp"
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

int run(session& s, options o, const std::string& script) {
  s.rt().set_fixed_seed(o.seed);
  s.stamp_first_frame_to(o.first_frame_file);
  if (!o.record_file.empty()) {
    auto recorder = std::make_unique<input_recorder>(o.record_file, replay_options(o));
    if (!recorder->ok()) return fail("cannot write the recording " + o.record_file);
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
    std::printf("saved games live in %s\n", (o.save_dir.empty() ? user_data_folder() : o.save_dir).c_str());
    return 0;
  }
  if (o.version) {
    std::printf("Small Kingdom %s\n", KINGDOM_VERSION);
    return 0;
  }
  std::string script;
  if (!o.script_file.empty()) {
    std::ifstream in(o.script_file);
    if (!in) return fail("cannot read the script " + o.script_file);
    std::stringstream text;
    text << in.rdbuf();
    script = text.str();
    if (!apply_script_header(script.substr(0, script.find('\n')), o, error)) {
      std::fprintf(stderr, "kingdom: %s\n", error.c_str());
      return 2;
    }
  }
  const std::string assets = o.asset_dir.empty() ? find_asset_folder() : o.asset_dir;
  if (assets.empty())
    return fail("the game's assets are missing: build the project (cmake --build) or install it");
  const std::string saves = o.save_dir.empty() ? user_data_folder() : o.save_dir;
  if (!make_folders(saves)) return fail("cannot make the save folder " + saves);

  if (o.headless) {
    headless_platform host(o.display_w, o.display_h, assets, saves);
    if (!host.manifest_loaded()) return fail("the game's assets are missing: no " + assets + "/images.tsv");
    const std::string damaged =
        check_sheets(assets, host.images(), art_density_for(o.display_w, o.display_h));
    if (!damaged.empty()) return fail(damaged);
    if (!o.has_seed) o.seed = host.entropy();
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
  session s(*host, host->local_advert_service(), host->local_analytics(), o.script_file.empty());
  return run(s, o, script);
}
