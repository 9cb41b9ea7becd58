#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/rule_faults.hpp"
#include "app/session.hpp"
#include "battle/army_in_battle.hpp"
#include "battle/battle_auto.hpp"
#include "battle/battle_ctr.hpp"
#include "battle/battle_end.hpp"
#include "battle/battle_start.hpp"
#include "battle/battle_sum.hpp"
#include "bench/fresh_folder.hpp"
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
      : host(1280, 720, KINGDOM_ASSETS, saves.path),
        s(host, host.local_advert_service(), host.local_analytics(), false) {
    s.rt().set_fixed_seed(5);
    // As the game plays: its input kept for problem reports, its cheap rules checked every frame.
    s.keep_problem_journal("--seed 5 --display 1280x720 --start continue --fresh-folder");
    s.start(start_mode::continue_game);
    s.frame();
  }
  runtime& rt() { return s.rt(); }
  // A press at a scene position this frame; the release comes with the next frame.
  void press_scene(double x, double y) {
    const port_fit f = rt().fit();
    input_state& in = s.input();
    in.raw_x = f.raw_x(rt().view(), x);
    in.raw_y = f.raw_y(rt().view(), y);
    in.pointer.pressed = in.pointer.held = true;
  }
  void release() {
    s.input().pointer.released = true;
    s.input().pointer.held = false;
  }
  fresh_folder saves;
  headless_platform host;
  session s;
};

void fill(slot_table& ids, slot_table& amounts, int first_unit) {
  for (int k = 1; k <= slot_count; ++k) {
    ids[static_cast<std::size_t>(k)] = first_unit + k - 1;
    amounts[static_cast<std::size_t>(k)] = 100;
  }
}

// A battle of seven stacks a side against the first party left: the hero's units 1 to 7 against its 12 to
// 18, a hundred each.
void open_seven_a_side(runtime& rt) {
  hero& h = *rt.find<hero>();
  neutral& party = *rt.all<neutral>().begin();
  fill(h.slot_army_id, h.slot_army_amount, 1);
  fill(party.slot_army_id, party.slot_army_amount, 12);
  switch_to_battle_view(rt);
  start_battle(rt, h, party, party.prize);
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

// Battles of seven stacks a side played one after another: a fresh world when all forty parties are
// beaten, the banner and the prize count-up tapped away. Under auto the game plays the player's turns;
// otherwise each free player's turn taps an enemy stack, then attack. The figure is the mean frame over
// whole battles.
void play_battles(benchmark::State& state, bool autoplay) {
  auto g = std::make_unique<game>();
  g->rt().set_auto_battle(autoplay);
  auto open = [&g, autoplay] {
    // Victories remove the parties: when all forty are beaten, the world starts again.
    if (!(g->rt().all<neutral>().begin() != g->rt().all<neutral>().end())) {
      g = std::make_unique<game>();
      g->rt().set_auto_battle(autoplay);
    }
    open_seven_a_side(g->rt());
  };
  open();
  long long exchanges = 0, battles = 0;
  bool releasing = false;
  for (auto _ : state) {
    runtime& rt = g->rt();
    if (releasing) {
      g->release();
      releasing = false;
    } else if (!rt.exists<battle_ctr>()) {
      state.PauseTiming();
      ++battles;
      open();
      state.ResumeTiming();
    } else if (const battle_end* end = rt.find<battle_end>();
               (end && end->visible) || rt.exists<battle_sum>()) {
      g->press_scene(rt.view().x + 320, rt.view().y + 240);  // the banner, then the prize count-up
      releasing = true;
    } else if (const battle_ctr& ctr = *rt.find<battle_ctr>();
               !autoplay && ctr.players_turn() && ctr.mouse_on == 1) {
      const army_in_battle* target = ctr.target();
      if (!target || target->death != 0 || target->is_tomb()) {
        for (const army_in_battle& a : rt.all<army_in_battle>()) {
          if (a.im_enemy != 1 || a.death != 0 || a.is_tomb()) continue;
          g->press_scene(a.x, a.y);
          break;
        }
      } else {
        g->press_scene(ctr.x + 280, ctr.y + 340);  // attack
        ++exchanges;
      }
      releasing = true;
    }
    g->s.frame();
  }
  std::string label = std::to_string(battles) + " battles ended";
  if (!autoplay) label += ", " + std::to_string(exchanges) + " exchanges";
  state.SetLabel(label);
}

// The player's turns tapped: each exchange's effect chain, losses, deaths, the banner, the next battle.
void BM_battle_frame(benchmark::State& state) {
  play_battles(state, false);
}

// The same battles under auto: the game plays the player's turns (the rule weighs every enemy stack on
// each free frame of a turn), and only the banner and the count-up are tapped.
void BM_battle_frame_auto(benchmark::State& state) {
  play_battles(state, true);
}

// The rule alone: the acting stack's choice among seven enemy stacks.
void BM_auto_battle_target(benchmark::State& state) {
  game g;
  runtime& rt = g.rt();
  open_seven_a_side(rt);
  g.s.frame();
  const army_in_battle* acting = nullptr;
  for (const army_in_battle& a : rt.all<army_in_battle>())
    if (a.im_enemy == 0 && !acting) acting = &a;
  for (auto _ : state) benchmark::DoNotOptimize(auto_battle_target(rt, *acting));
}

// What the frame in which the hero reaches a party does first: the battle opened (and, since the game is
// saved as a battle starts, the save written with its fsync). The battle is closed untimed.
void BM_battle_start(benchmark::State& state) {
  game g;
  runtime& rt = g.rt();
  hero& h = *rt.find<hero>();
  neutral& party = *rt.all<neutral>().begin();
  for (auto _ : state) {
    switch_to_battle_view(rt);
    start_battle(rt, h, party, party.prize);
    state.PauseTiming();
    rt.destroy_all<battle_ctr>();
    state.ResumeTiming();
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
  for (int k = 1; k <= dwelling_count; ++k) c.building[dwelling_id{k}] = 1;
  switch_to_battle_view(rt);
  c.hero_in_castle = h.ref();
  rt.view().x = rt.view().y = 0;
  open_castle_view(rt);
  for (auto _ : state) g.s.frame();
}

// The floor: a frame of the same runtime and backend with no entity at all.
void BM_empty_frame(benchmark::State& state) {
  fresh_folder saves;
  headless_platform host(1280, 720, KINGDOM_ASSETS, saves.path);
  session s(host, host.local_advert_service(), host.local_analytics(), false);
  s.rt().start_scene(s.rt().add_scene({"empty", 2200, 2000, nullptr}));
  for (auto _ : state) s.frame();
}

// What every frame of the game now adds: the cheap rules, over the map's 55 entities (40 parties' slots).
void BM_rule_faults(benchmark::State& state) {
  game g;
  for (auto _ : state) benchmark::DoNotOptimize(find_rule_fault(g.rt()));
}

BENCHMARK(BM_empty_frame);
BENCHMARK(BM_map_frame);
BENCHMARK(BM_battle_frame);
BENCHMARK(BM_battle_frame_auto);
BENCHMARK(BM_auto_battle_target);
BENCHMARK(BM_battle_start)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_castle_frame);
BENCHMARK(BM_rule_faults);

}  // namespace
}  // namespace kingdom

BENCHMARK_MAIN();
