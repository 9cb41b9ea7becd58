#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/session.hpp"
#include "battle/battle_ctr.hpp"
#include "battle/battle_start.hpp"
#include "castle/castle_entry.hpp"
#include "data/game_data.hpp"
#include "platform/headless/headless_platform.hpp"
#include "shell/control.hpp"
#include "shell/view_modes.hpp"
#include "world/castle.hpp"
#include "world/hero.hpp"
#include "world/neutral.hpp"

namespace kingdom {
namespace {

// A continued game without a save: the scenario's 55 entities on the map, nothing on screen but the map.
struct game {
  game()
      : host(1280, 720, KINGDOM_ASSETS, "/tmp/kingdom-bench"),
        s(host, host.local_advert_service(), host.local_analytics(), false) {
    s.rt().set_fixed_seed(5);
    s.start(start_mode::continue_game);
    s.frame();
  }
  runtime& rt() { return s.rt(); }
  headless_platform host;
  session s;
};

void fill(slot_table& ids, slot_table& amounts, int first_unit) {
  for (int k = 1; k <= slot_count; ++k) {
    ids[static_cast<std::size_t>(k)] = first_unit + k - 1;
    amounts[static_cast<std::size_t>(k)] = 100;
  }
}

// The map while the hero walks across it and the camera glides.
void BM_map_frame(benchmark::State& state) {
  game g;
  hero& h = *g.rt().find<hero>();
  control& c = *g.rt().find<control>();
  long long frames = 0;
  for (auto _ : state) {
    if (frames++ % 120 == 0) {
      h.x = 300;
      h.y = 300;
      h.target_x = 1100;
      h.target_y = 1000;
      c.momentum = c.momentum2 = 12;
      c.scrolldir = (frames / 120) % 2;
      c.scrolldir2 = 1;
    }
    g.s.frame();
  }
}

// A battle of seven stacks a side, exchanges and their effect chains running.
void BM_battle_frame(benchmark::State& state) {
  game g;
  runtime& rt = g.rt();
  auto open = [&rt] {
    hero& h = *rt.find<hero>();
    neutral& party = *rt.all<neutral>().begin();
    fill(h.slot_army_id, h.slot_army_amount, 1);
    fill(party.slot_army_id, party.slot_army_amount, 12);
    switch_to_battle_view(rt);
    start_battle(rt, h, party, party.prize);
  };
  open();
  for (auto _ : state) {
    if (!rt.exists<battle_ctr>()) {
      state.PauseTiming();
      open();
      state.ResumeTiming();
    }
    g.s.frame();
  }
}

// The castle view with all seven dwellings and fourteen labels in the strip.
void BM_castle_frame(benchmark::State& state) {
  game g;
  runtime& rt = g.rt();
  castle& c = *rt.find<castle>();
  hero& h = *rt.find<hero>();
  fill(c.castle_slot_army_id, c.castle_slot_army_amount, 1);
  fill(h.slot_army_id, h.slot_army_amount, 1);
  for (int k = 1; k <= slot_count; ++k) c.building[static_cast<std::size_t>(k)] = 1;
  switch_to_battle_view(rt);
  c.hero_in_castle = h.ref();
  rt.view().x = rt.view().y = 0;
  open_castle_view(rt);
  for (auto _ : state) g.s.frame();
}

// The floor: a frame of the same runtime and backend with no entity at all.
void BM_empty_frame(benchmark::State& state) {
  headless_platform host(1280, 720, KINGDOM_ASSETS, "/tmp/kingdom-bench");
  session s(host, host.local_advert_service(), host.local_analytics(), false);
  s.rt().start_scene(s.rt().add_scene({"empty", 2200, 2000, nullptr}));
  for (auto _ : state) s.frame();
}

BENCHMARK(BM_empty_frame);
BENCHMARK(BM_map_frame);
BENCHMARK(BM_battle_frame);
BENCHMARK(BM_castle_frame);

}  // namespace
}  // namespace kingdom

BENCHMARK_MAIN();
