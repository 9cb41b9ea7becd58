#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>

#include "battle/army_in_battle.hpp"
#include "battle/attack.hpp"
#include "battle/battle_anim.hpp"
#include "battle/battle_ctr.hpp"
#include "battle/battle_damage_blood.hpp"
#include "battle/battle_death.hpp"
#include "battle/battle_end.hpp"
#include "battle/battle_magic.hpp"
#include "battle/battle_start.hpp"
#include "battle/battle_sum.hpp"
#include "battle/defense.hpp"
#include "data/game_data.hpp"
#include "save/load_save.hpp"
#include "shell/view_modes.hpp"
#include "test_session.hpp"
#include "world/hero.hpp"
#include "world/neutral.hpp"

namespace kingdom::testing {

// Seven army slots as {unit id, amount}, index 1 to 7 as the game numbers them.
using army = std::array<std::pair<int, int>, 8>;

inline army with(std::initializer_list<std::pair<int, std::pair<int, int>>> slots) {
  army a{};
  for (const auto& [slot, stack] : slots) a[static_cast<std::size_t>(slot)] = stack;
  return a;
}

// A continued game with no save file (the scenario's world, no tutorial) on a 1280 x 720 display with the
// view at the world origin, so that in a battle scene and screen positions agree.
struct battle_session {
  test_session s;

  explicit battle_session(std::uint64_t seed = 7, start_mode mode = start_mode::continue_game)
      : s(mode, 1280, 720, seed) {
    s.run("camera 0 0\nframes 1");
  }

  runtime& rt() { return s.rt(); }
  hero& h() { return *rt().find<hero>(); }
  game_data& player() { return *rt().find<game_data>(); }
  battle_ctr* ctr() { return rt().find<battle_ctr>(); }
  battle_magic* magic() { return rt().find<battle_magic>(); }
  battle_end* banner() { return rt().find<battle_end>(); }
  neutral* party_number(int number) {
    for (neutral& n : rt().all<neutral>())
      if (n.neutralID == number) return &n;
    return nullptr;
  }

  static void fill(slot_table& ids, slot_table& amounts, const army& a) {
    for (std::size_t i = 1; i <= 7; ++i) {
      ids[i] = a[i].first;
      amounts[i] = a[i].second;
    }
  }

  // A party of its own far from the hero, and a battle against it opened the way the hero's arrival opens
  // one; the first frame sets the field up.
  neutral& open(const army& mine, const army& enemy, int prize = 600, int rebels = 0) {
    fill(h().slot_army_id, h().slot_army_amount, mine);
    neutral& party = rt().create<neutral>(2000, 2000);
    fill(party.slot_army_id, party.slot_army_amount, enemy);
    party.rebels = rebels;
    party.solid = false;  // as the tap that sent the hero made it
    switch_to_battle_view(rt());
    start_battle(rt(), h(), party, prize);
    s.run("frames 1");
    return party;
  }

  army_in_battle* stack(int side, int slot) {
    for (army_in_battle& a : rt().all<army_in_battle>())
      if (a.im_enemy == side && a.army_slot == slot) return &a;
    return nullptr;
  }
  army_in_battle* active() { return rt().get<army_in_battle>(ctr()->active_army); }

  // "SIDE:SLOT" of a stack reference, "0" for none, "-1" once the battle is over.
  std::string name(entity_ref r) {
    if (r == battle_over) return "-1";
    const army_in_battle* a = rt().get<army_in_battle>(r);
    return a ? std::to_string(a->im_enemy) + ":" + std::to_string(a->army_slot) : "0";
  }
  std::string turn_table() {
    std::string t;
    for (int k = 1; k <= battle_ctr::turn_entries; ++k)
      t += (k > 1 ? " " : "") + name(ctr()->active_army_table[static_cast<std::size_t>(k)]);
    return t;
  }

  void frames(int n) { s.run("frames " + std::to_string(n)); }
  void tap(double x, double y) { s.run("scene_tap " + std::to_string(x) + " " + std::to_string(y)); }
  void tap(const entity& e) { tap(e.x, e.y); }
  void press(double x, double y) {
    s.run("scene_press " + std::to_string(x) + " " + std::to_string(y) + "\nframes 1");
  }
  void release() { s.run("release\nframes 1"); }
  // The taps that players make: a finger held `held` frames before it lets go (a finger's length is 2 to
  // 4 frames in all), and a quick tap whose press and release fall in one frame.
  void finger_tap(double x, double y, int held) {
    s.run("scene_press " + std::to_string(x) + " " + std::to_string(y) + "\nframes " + std::to_string(held) +
          "\nrelease\nframes 1");
  }
  void quick_tap(double x, double y) {
    s.run("scene_press " + std::to_string(x) + " " + std::to_string(y) + "\nrelease\nframes 1");
  }

  // Runs frames until `done` holds; false when it did not within `limit` frames.
  template <class F>
  bool run_until(F&& done, int limit = 400) {
    for (int frame = 0; frame < limit; ++frame) {
      if (done()) return true;
      frames(1);
    }
    return done();
  }
  // Plays on until a stack of the player's side may act, or the battle has been decided.
  bool until_players_turn() {
    return run_until([&] {
      const army_in_battle* a = ctr() ? active() : nullptr;
      return !ctr() || ctr()->active_army == battle_over || (a && a->im_enemy == 0 && ctr()->mouse_on == 1);
    });
  }
  bool until_chain_over() {
    return run_until([&] {
      return !rt().exists<battle_anim>() && !rt().exists<battle_damage_blood>() &&
             !rt().exists<battle_death>();
    });
  }
};

}  // namespace kingdom::testing
