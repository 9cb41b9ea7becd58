#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/fresh_folder.hpp"
#include "platform/headless/headless_platform.hpp"
#include "platform/runtime/runtime.hpp"

namespace kingdom {
namespace {

// A typical map entity: it moves a little, tests the pointer, and draws its image.
struct wanderer : entity {
  static constexpr const char* kind_name = "wanderer";
  double phase = 0;
  void on_create() override {
    image.index = rt().image("spr_peasant");
    pointer_handlers = handles::press | handles::release;
    solid = true;
  }
  void on_step() override {
    phase += 0.05;
    x += std::cos(phase) * 0.5;
  }
};

void populate(runtime& rt, int n) {
  rt.add_scene({"bench", 2200, 2000, nullptr});
  rt.start_scene(0);
  rt.view() = view_state{0, 0, 1280, 720, 1280, 720};
  for (int i = 0; i < n; ++i) rt.create<wanderer>(40.0 * (i % 20), 60.0 * (i / 20));
}

void run_frames(benchmark::State& state, int entities) {
  fresh_folder saves;
  headless_platform host(1280, 720, KINGDOM_ASSETS, saves.path);
  runtime rt(host);
  populate(rt, entities);
  input_state in;
  in.raw_x = 600;
  in.raw_y = 300;
  for (auto _ : state) {
    in.pointer.held = true;
    rt.run_frame(in);
    benchmark::DoNotOptimize(rt.last_frame().commands().data());
  }
}

// The floor: a frame of the same runtime with nothing in it.
void BM_runtime_empty_frame(benchmark::State& state) {
  run_frames(state, 0);
}
void BM_runtime_60_entities(benchmark::State& state) {
  run_frames(state, 60);
}

BENCHMARK(BM_runtime_empty_frame);
BENCHMARK(BM_runtime_60_entities);

}  // namespace
}  // namespace kingdom
