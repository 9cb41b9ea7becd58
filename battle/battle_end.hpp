#pragma once

#include "platform/runtime/runtime.hpp"

namespace kingdom {

struct battle_ctr;

// The victory or defeat banner. Made hidden by the end test; the last death animation shows it, and the
// player's next release closes the battle.
struct battle_end : entity {
  static constexpr const char* kind_name = "battle_end";
  static constexpr int defeat = 1, victory = 2;

  int outcome = 0;

  void on_create() override;
  void on_draw() override;
  void on_release_any() override;

 private:
  void close_after_defeat(battle_ctr& ctr);
  void close_after_victory(battle_ctr& ctr);
};

// What the release of a battle's banner pays: the prize and the levels of a victory, or the fall of the
// hero in a defeat. A save made while the banner stands (the app leaving, the player quitting) writes the
// game as that release will leave it.
struct battle_payout {
  long long gold = 0;
  int levels = 0;
  bool hero_falls = false;
  entity_ref beaten_party;  // the party a victory removes
};
battle_payout payout_of(const runtime& rt, const battle_end& banner);

// Settles the battle with `outcome`: makes its banner, hidden. A battle is settled once; later calls in
// the same battle make nothing, so there is never a second banner, count-up or prize.
void decide_battle(runtime& rt, battle_ctr& ctr, int outcome);

}  // namespace kingdom
