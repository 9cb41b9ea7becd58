#include <benchmark/benchmark.h>

#include <vector>

#include "app/session.hpp"
#include "platform/headless/headless_platform.hpp"
#include "platform/runtime/route_planner.hpp"
#include "world/hero.hpp"
#include "world/neutral.hpp"

namespace kingdom {
namespace {

// The scenario's map from a continued game, the hero at its start (300, 300), sent to party `number`.
struct walk_setup {
  explicit walk_setup(int number)
      : host(1280, 720, KINGDOM_ASSETS, "/tmp/kingdom-bench"),
        s(host, host.local_advert_service(), host.local_analytics(), false) {
    s.rt().set_fixed_seed(5);
    s.start(start_mode::continue_game);
    s.frame();
    runtime& rt = s.rt();
    h = rt.find<hero>();
    for (neutral& n : rt.all<neutral>())
      if (n.neutralID == number) party = &n;
    party->solid = false;
    rt.each_entity([&](const entity& e) {
      if (&e != h && e.solid) solids.push_back(e.bounds());
    });
    const rect box = h->bounds();
    reach = {box.left - h->x, box.top - h->y, box.right - h->x, box.bottom - h->y};
    area = {0, 0, rt.scene_w(), rt.scene_h()};
  }
  headless_platform host;
  session s;
  hero* h = nullptr;
  neutral* party = nullptr;
  std::vector<rect> solids;
  rect reach, area;
};

void plan_to(benchmark::State& state, int number) {
  walk_setup w(number);
  route_planner planner;
  std::vector<point> route;
  for (auto _ : state) {
    planner.plan(w.solids, w.reach, w.area, {300, 300}, {w.party->x, w.party->y}, route);
    benchmark::DoNotOptimize(route.data());
  }
  state.counters["waypoints"] = static_cast<double>(route.size());
}

// The longest route on the map: from the start to party 26, 1943 px round the parties between.
void BM_route_plan_longest(benchmark::State& state) {
  plan_to(state, 26);
}
// A party whose centre lies inside a neighbour's reach: the plan looks for the nearest point it can reach.
void BM_route_plan_nearest_point(benchmark::State& state) {
  plan_to(state, 28);
}

// One walking step along a route already planned, the hero walking on toward party 26. Every 300 steps it
// starts again from (300, 300); that step plans, and is left out of the timing.
void BM_walking_step(benchmark::State& state) {
  walk_setup w(26);
  runtime& rt = w.s.rt();
  hero& h = *w.h;
  long long steps = 0;
  for (auto _ : state) {
    if (steps++ % 300 == 0) {
      state.PauseTiming();
      h.x = h.y = 300;
      rt.step_toward(h, w.party->x, w.party->y, 5);
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(rt.step_toward(h, w.party->x, w.party->y, 5));
  }
}

BENCHMARK(BM_route_plan_longest);
BENCHMARK(BM_route_plan_nearest_point);
BENCHMARK(BM_walking_step);

}  // namespace
}  // namespace kingdom
