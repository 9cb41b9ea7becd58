/*
 * Carries out what a location does once the hero reaches it. A table row chosen by `building`
 * supplies the effect, the toast and the numbers. Mana and healing change the hero on the spot and
 * end its order, while a rebel hunt moves the hero back a step, builds a temporary party and
 * starts a battle with it.
 */
#include "world/location_arrival.hpp"

#include <array>

#include "battle/battle_ctr.hpp"
#include "battle/battle_start.hpp"
#include "castle/castle_ctr.hpp"
#include "shell/message.hpp"
#include "shell/view_modes.hpp"
#include "world/create.hpp"
#include "world/hero.hpp"
#include "world/location.hpp"
#include "world/neutral.hpp"

namespace kingdom {

namespace {
enum class effect { none, set_mana, full_mana, heal, rebel_hunt };

// A rebel slot: a unit id drawn from `low` to `high`, both included; low == high is a fixed unit.
struct rebel_draw {
  // A low of 0, the default, leaves the slot unfilled.
  int low = 0, high = 0;
};

// `mana` is read only by the two mana effects, the slots and `prize` only by the rebel hunt. Row 0
// of the table is filler, so that `building` can index it directly.
struct location_kind {
  effect what;
  int mana;
  const char* toast;
  rebel_draw slot2, slot4, slot7;
  int prize;
};

// By kind, 1 to 10.
constexpr std::array<location_kind, 11> kinds{{
    {effect::none, 0, "", {}, {}, {}, 0},
    {effect::none, 0, "building is empty", {}, {}, {}, 0},
    {effect::set_mana, 15, "you have now 15 mana", {}, {}, {}, 0},
    {effect::rebel_hunt, 0, "hunt rebels for money", {8, 10}, {1, 2}, {8, 10}, 1000},
    {effect::heal, 0, "let me heal your dying units a little", {}, {}, {}, 0},
    {effect::set_mana, 25, "you have now 25 mana", {}, {}, {}, 0},
    {effect::rebel_hunt, 0, "hunt rebels for money", {11, 15}, {3, 5}, {11, 15}, 3000},
    {effect::set_mana, 50, "you have now 50 mana", {}, {}, {}, 0},
    {effect::rebel_hunt, 0, "hunt rebels for money", {15, 18}, {5, 7}, {15, 18}, 5000},
    {effect::full_mana, 80, "you have now full mana", {}, {}, {}, 0},
    {effect::rebel_hunt, 0, "hunt rebels for money", {}, {25, 25}, {}, 5000},
}};

constexpr int rebel_amount = 100;
constexpr double rebel_x = 331, rebel_y = 416;
constexpr int healed_amount = 50;

// For kind 3, slots 2 and 7 each get a unit from 8 to 10 and slot 4 gets unit 1 or 2, 100 of each.
// A fixed unit makes no random draw, so it does not advance the generator.
void fill_rebel_slot(runtime& rt, neutral& party, int slot, rebel_draw draw) {
  if (draw.low == 0) return;
  const std::size_t k = static_cast<std::size_t>(slot);
  party.slot_army_id[k] =
      draw.low == draw.high ? draw.low : static_cast<int>(rt.random().between(draw.low, draw.high));
  party.slot_army_amount[k] = rebel_amount;
}

void hunt_rebels(runtime& rt, hero& h, const location_kind& kind) {
  // Leaves before anything changes; the hero keeps its target, so a later collision can still
  // start the hunt.
  if (rt.exists<battle_ctr>() || rt.exists<castle_ctr>()) return;
  switch_to_battle_view(rt);
  show_text_toast(rt, kind.toast);
  // Back to where the hero stood before this frame's step, still aimed at the location.
  h.x = h.xprevious;
  h.y = h.yprevious;
  // The target moves along with the hero, otherwise its next step would walk it straight back in.
  h.target_x = h.x;
  h.target_y = h.y;
  // The cast holds because the word "neutral" makes a `neutral`. Level 1 gives the party a prize
  // of 600 in `refresh_party`, but the battle is started with the table's prize, such as 1000 for
  // kind 3.
  auto* party = static_cast<neutral*>(create(rt, "neutral", 1, 0, rebel_x, rebel_y));
  // The draws are made in this order: slot 2, slot 4, slot 7.
  fill_rebel_slot(rt, *party, 2, kind.slot2);
  fill_rebel_slot(rt, *party, 4, kind.slot4);
  fill_rebel_slot(rt, *party, 7, kind.slot7);
  party->rebels = 1;
  // Has to follow the slot filling, since the shown unit is the highest id in the slots.
  refresh_party(*party);
  start_battle(rt, h, *party, kind.prize);
}

void heal(hero& h) {
  for (int k = 1; k <= slot_count; ++k) {
    int& amount = h.slot_army_amount[static_cast<std::size_t>(k)];
    // Raises 1 to 49 up to 50: 30 becomes 50, 70 stays, and an empty slot is not revived.
    if (amount > 0 && amount < healed_amount) amount = healed_amount;
  }
}
}  // namespace

void arrive_at_location(runtime& rt, hero& h, location& l) {
  // Guards the table index; an unknown kind does nothing and leaves the hero's target as it was.
  if (l.building < 1 || l.building > 10) return;
  const location_kind& kind = kinds[static_cast<std::size_t>(l.building)];
  if (kind.what == effect::rebel_hunt) {
    hunt_rebels(rt, h, kind);
    return;
  }
  show_text_toast(rt, kind.toast);
  switch (kind.what) {
    case effect::set_mana:
      // An assignment, not a gain: a hero with 40 mana leaves kind 2 with 15.
      h.current_mana = kind.mana;
      break;
    case effect::full_mana:
      // The maximum rises too, so that a current value of 80 does not exceed the 50 a hero starts
      // with.
      h.max_mana = kind.mana;
      h.current_mana = kind.mana;
      break;
    case effect::heal:
      heal(h);
      break;
    case effect::none:
    case effect::rebel_hunt:
      break;
  }
  // The hero stays on top of the location, free to be sent on.
  h.target_x = h.x;
  h.target_y = h.y;
  // The hero's collision handler ignores anything but its target, so clearing it keeps the effect
  // from repeating while the hero stands here.
  h.target_id = entity_ref{};
}

}  // namespace kingdom
