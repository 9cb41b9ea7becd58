/*
 * Judges a running game by reading its runtime: a check returns an empty string, or a phrase
 * saying what broke. The single-frame checks keep no state and run in a fixed order, so a rule
 * fault hides a label fault of the same frame. The battle watch compares frames instead. It takes
 * its baselines on the first frame that shows a new battle and counts from there, so its limits
 * mean frames only if it is shown them one after another.
 */
#include "tests/soak/invariants.hpp"

#include "app/rule_faults.hpp"

#include "battle/army_in_battle.hpp"
#include "battle/battle_anim.hpp"
#include "battle/battle_ctr.hpp"
#include "battle/battle_damage.hpp"
#include "battle/battle_damage_blood.hpp"
#include "battle/battle_death.hpp"
#include "battle/battle_end.hpp"
#include "battle/battle_magic.hpp"
#include "battle/battle_sum.hpp"
#include "battle/spell.hpp"
#include "castle/army_lable_c.hpp"
#include "castle/castle_bot.hpp"
#include "castle/castle_ctr.hpp"
#include "data/game_data.hpp"
#include "world/castle.hpp"
#include "world/hero.hpp"
#include "world/neutral.hpp"

namespace kingdom {

namespace {
// Matches both ways: first a label has to agree with the slot it stands on, then a slot has to own
// one label if it holds an army. Nothing is judged before the strip's loop_done is set.
std::string check_labels(const runtime& rt) {
  const castle_bot* strip = rt.find<castle_bot>();
  const castle* c = rt.find<castle>();
  if (!strip || !strip->loop_done || !c) return "";
  const hero* visitor = rt.get<hero>(c->hero_in_castle);
  // Slots count from 1, so garrison cells take indices 1 to slot_count, hero cells the next
  // slot_count, and index 0 stays unused.
  std::array<int, 2 * slot_count + 2> labels_in_cell{};
  for (const army_lable_c& label : rt.all<army_lable_c>()) {
    const bool hero_row = label.y == strip->y + castle_bot::cell_h;
    if (!hero_row && label.y != strip->y) return "a label stands off both rows";
    // The cast drops the fraction: a label 2.5 cells to the right gives column 3, which starts at
    // 2 cells, so the exact comparison below refuses it.
    const int column = static_cast<int>((label.x - strip->x) / castle_bot::cell_w) + 1;
    if (column != label.army_slot || label.x != strip->x + castle_bot::cell_w * (column - 1))
      return "a label stands off its slot's cell";
    if (hero_row && !visitor) return "a hero-row label with no hero visiting";
    const slot_table& ids = hero_row ? visitor->slot_army_id : c->castle_slot_army_id;
    const slot_table& amounts = hero_row ? visitor->slot_army_amount : c->castle_slot_army_amount;
    const auto k = static_cast<std::size_t>(label.army_slot);
    if (ids[k] != label.armyID || amounts[k] != label.amount_of_army || amounts[k] <= 0)
      return "label of slot " + std::to_string(label.army_slot) + " does not match its slot";
    ++labels_in_cell[(hero_row ? slot_count : 0) + k];
  }
  for (int k = 1; k <= slot_count; ++k) {
    const auto i = static_cast<std::size_t>(k);
    // Two labels over an empty slot would pass here, but the loop above has already refused a
    // label over an amount of 0.
    if ((c->castle_slot_army_amount[i] > 0) != (labels_in_cell[i] == 1))
      return "garrison slot " + std::to_string(k) + " has " + std::to_string(labels_in_cell[i]) + " labels";
    if (visitor && (visitor->slot_army_amount[i] > 0) != (labels_in_cell[slot_count + i] == 1))
      return "hero slot " + std::to_string(k) + " has " + std::to_string(labels_in_cell[slot_count + i]) +
             " labels";
  }
  return "";
}
// The hero's step never takes it into a solid entity's box.
std::string check_hero_step(const runtime& rt) {
  const hero* h = rt.find<hero>();
  if (!h) return "";
  const rect now = h->bounds();
  // Shifts today's box back by the step: a hero that went from x 100 to 105 gets dx = -5.
  const double dx = h->xprevious - h->x, dy = h->yprevious - h->y;
  const rect before{now.left + dx, now.top + dy, now.right + dx, now.bottom + dy};
  std::string broken;
  rt.each_entity([&](const entity& e) {
    // A solid that the hero already overlapped before the step is not held against it.
    if (broken.empty() && &e != h && e.solid && e.bounds().overlaps(now) && !e.bounds().overlaps(before))
      broken = std::string("the hero stepped into a solid ") + kind_registry::name(e.kind());
  });
  return broken;
}
}  // namespace

std::string check_invariants(const runtime& rt) {
  if (std::string s = find_rule_fault(rt); !s.empty()) return s;
  if (std::string s = check_hero_step(rt); !s.empty()) return s;
  return check_labels(rt);
}

std::string battle_watch::check(const runtime& rt) {
  const battle_ctr* battle = rt.find<battle_ctr>();
  const game_data* g = rt.find<game_data>();
  if (!battle || !g) {
    // Forgetting the battle here makes the next one start with fresh baselines.
    battle_ = banner_ = 0;
    return "";
  }
  if (battle->id() != battle_) {
    battle_ = battle->id();
    banner_ = 0;
    gold_at_start_ = g->gold[1];
    level_at_start_ = g->level;
    banner_hidden_ = stalled_ = 0;
  }
  if (const battle_end* b = rt.find<battle_end>()) {
    // The id is kept after its banner is gone, so one destroyed and created again still counts as
    // a second.
    if (banner_ != 0 && banner_ != b->id()) return "a second banner in one battle";
    banner_ = b->id();
  }
  // With a prize of 600, a gain of 0 or 600 passes and 1200 is reported.
  const long long paid = g->gold[1] - gold_at_start_;
  if (paid != 0 && paid != battle->prize)
    return "a battle paid " + std::to_string(paid) + " for a prize of " + std::to_string(battle->prize);
  if (g->level - level_at_start_ > 1) return "a battle raised the level by more than 1";
  return check_liveness(rt);
}

std::string battle_watch::check_liveness(const runtime& rt) {
  // Dereferenced untested because check has already found the battle.
  const battle_ctr& battle = *rt.find<battle_ctr>();
  const battle_end* banner = rt.find<battle_end>();
  const battle_magic* magic = rt.find<battle_magic>();
  const bool effects = rt.exists<battle_anim>() || rt.exists<battle_damage>() ||
                       rt.exists<battle_damage_blood>() || rt.exists<battle_death>();
  const bool spell_plays = magic && magic->draw_magic != -1;

  // A shown banner or a playing effect sets the count back to 0, so only hidden frames in a row
  // add up: three pass, the fourth is reported.
  banner_hidden_ = banner && !banner->visible && !effects ? banner_hidden_ + 1 : 0;
  if (banner_hidden_ > banner_frames)
    return "the banner has stayed hidden " + std::to_string(banner_hidden_) +
           " frames with no effect playing";

  // Waiting for the player is no stall: on a turn of the player's side with the battle undecided, at the
  // shown banner, and at the count-up.
  const bool waits_for_player =
      (battle.players_turn() && !banner) || (banner && banner->visible) || rt.exists<battle_sum>();
  stalled_ = !waits_for_player && !effects && !spell_plays ? stalled_ + 1 : 0;
  if (stalled_ > stalled_frames)
    return "the battle has stood " + std::to_string(stalled_) +
           " frames with no stack acting and nothing playing";
  return "";
}

}  // namespace kingdom
