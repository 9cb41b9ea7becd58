#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "app/script_runner.hpp"
#include "app/session.hpp"
#include "bench/fresh_folder.hpp"
#include "platform/headless/headless_platform.hpp"
#include "platform/storage/journal_file.hpp"

namespace kingdom {
namespace {

constexpr long long half_an_hour = 30 * 60 * 30;  // frames at the map's 30 a second

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The journal and saved game of half an hour of busy play: taps and drags all over the display every
// second or so, from the tour's saved game, so that the hero walks, fights and visits the castle.
struct played_session {
  std::string journal, save;
  long long frames = 0;
};

const played_session& half_an_hour_of_play() {
  static const played_session played = [] {
    played_session p;
    fresh_folder saves;
    p.save = read_file(std::string(KINGDOM_SOURCE) + "/docs/screens/tour/qor.dat");
    std::ofstream(saves.path + "/qor.dat", std::ios::binary) << p.save;
    headless_platform host(1280, 720, KINGDOM_ASSETS, saves.path);
    {
      session s(host, host.local_advert_service(), host.local_analytics(), false);
      s.rt().set_fixed_seed(3);
      s.keep_problem_journal("--seed 3 --display 1280x720 --start continue --fresh-folder");
      s.start(start_mode::continue_game);
      script_runner runner(s);
      std::mt19937 random(11);
      std::uniform_real_distribution<double> x(0, 1280), y(0, 720);
      std::uniform_int_distribution<int> what(0, 9), wait(1, 40);
      std::string why;
      while (!s.stopped() && static_cast<long long>(s.rt().frame()) < half_an_hour) {
        const std::string at = std::to_string(x(random)) + " " + std::to_string(y(random));
        const std::string step = what(random) < 7
                                     ? "press " + at + "\nframes 1\nrelease\n"
                                     : "press " + at + "\nframes 3\nmove " + std::to_string(x(random)) + " " +
                                           std::to_string(y(random)) + "\nframes 3\nrelease\n";
        runner.run(step + "frames " + std::to_string(wait(random)), why);
      }
      p.frames = static_cast<long long>(s.rt().frame());
    }
    p.journal = read_file(saves.path + "/" + journal_file::file_name);
    return p;
  }();
  return played;
}

// Continue after a kill at the end of half an hour of play: the journal played back to its last frame,
// at once (a slice of 0) or in slices of `slice_us` microseconds, as the page plays it (the host's frames
// in between draw nothing here: the figure is the slicing's own cost).
void replay_half_an_hour(benchmark::State& state, long long slice_us) {
  const played_session& played = half_an_hour_of_play();
  long long slices = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto saves = std::make_unique<fresh_folder>();
    std::ofstream(saves->path + "/qor.dat", std::ios::binary) << played.save;
    std::ofstream(saves->path + "/" + journal_file::file_name, std::ios::binary) << played.journal;
    auto host = std::make_unique<headless_platform>(1280, 720, KINGDOM_ASSETS, saves->path);
    host->set_replay_slice_ns(slice_us * 1000);
    auto s = std::make_unique<session>(*host, host->local_advert_service(), host->local_analytics(), false);
    s->keep_problem_journal("--seed 9 --display 1280x720 --start continue --fresh-folder");
    state.ResumeTiming();
    s->start(start_mode::continue_game);
    for (; s->resuming(); ++slices) s->frame();
    state.PauseTiming();
    if (!s->resumed()) state.SkipWithError("the journal was not played back");
    s.reset();
    host.reset();
    saves.reset();
    state.ResumeTiming();
  }
  if (slice_us > 0)
    state.counters["slices"] = static_cast<double>(slices) / static_cast<double>(state.iterations());
  state.counters["frames"] = static_cast<double>(played.frames);
  state.counters["journal_KiB"] = static_cast<double>(played.journal.size()) / 1024;
}

void BM_journal_replay(benchmark::State& state) {
  replay_half_an_hour(state, 0);
}
BENCHMARK(BM_journal_replay)->Unit(benchmark::kMillisecond);

void BM_journal_replay_in_slices(benchmark::State& state) {
  replay_half_an_hour(state, state.range(0));
}
BENCHMARK(BM_journal_replay_in_slices)->Arg(16000)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kingdom
