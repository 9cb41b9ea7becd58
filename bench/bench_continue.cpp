#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/session.hpp"
#include "bench/fresh_folder.hpp"
#include "frontend/continue_button.hpp"
#include "platform/headless/headless_platform.hpp"
#include "save/load_save.hpp"
#include "shell/scenes.hpp"

namespace kingdom {
namespace {

std::string tour_save() {
  std::ifstream in(std::string(KINGDOM_SOURCE) + "/docs/screens/tour/qor.dat", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The menu over the tour's saved game (level 8, a full army, five dwellings), with a finger down on
// Continue: the release comes with the next frame.
struct menu_over_a_save {
  explicit menu_over_a_save(const std::string& save)
      : saves(folder_with(save)),
        host(std::make_unique<headless_platform>(1280, 720, KINGDOM_ASSETS, saves->path)),
        s(std::make_unique<session>(*host, host->local_advert_service(), host->local_analytics(), false)) {
    s->rt().set_fixed_seed(3);
    s->keep_problem_journal("--seed 3 --display 1280x720 --start menu --fresh-folder");
    s->start(start_mode::menu);
    s->frame();
    s->frame();
    const continue_button* button = s->rt().find<continue_button>();
    if (!button) return;
    const port_fit f = s->rt().fit();
    input_state& in = s->input();
    in.raw_x = f.raw_x(s->rt().view(), button->x);
    in.raw_y = f.raw_y(s->rt().view(), button->y);
    in.pointer.pressed = in.pointer.held = true;
    s->frame();
  }
  static std::unique_ptr<fresh_folder> folder_with(const std::string& save) {
    auto folder = std::make_unique<fresh_folder>();
    std::ofstream(folder->path + "/qor.dat", std::ios::binary) << save;
    return folder;
  }
  // Whether the continued world is up with its saved game read.
  bool continued() {
    const load_save* agent = s->rt().find<load_save>();
    return s->rt().scene() == main_map_scene && agent && agent->load == 0;
  }
  std::unique_ptr<fresh_folder> saves;
  std::unique_ptr<headless_platform> host;
  std::unique_ptr<session> s;
};

// Continue tapped on the menu: the frame of the release (the menu goes, the world is made) and the world's
// first frame (the saved game read into it). Everything else is untimed.
void BM_continue_frames(benchmark::State& state) {
  const std::string save = tour_save();
  for (auto _ : state) {
    state.PauseTiming();
    auto menu = std::make_unique<menu_over_a_save>(save);
    input_state& in = menu->s->input();
    in.pointer.released = true;
    in.pointer.held = false;
    state.ResumeTiming();
    menu->s->frame();
    menu->s->frame();
    state.PauseTiming();
    if (!menu->continued()) state.SkipWithError("the saved game was not continued");
    menu.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_continue_frames)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kingdom
