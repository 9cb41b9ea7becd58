/*
 * Checks the live entities of a runtime against the game's rules and puts the first broken one
 * into words. The checks run in a fixed order and stop at the first fault, so one report names one
 * rule even when several are broken. Singletons are counted first, because the later checks look
 * at just the one entity that find returns. Nothing is changed, and an entity that does not exist
 * skips the checks on its own fields.
 */
#include "app/rule_faults.hpp"

#include "battle/battle_ctr.hpp"
#include "battle/battle_death.hpp"
#include "battle/battle_end.hpp"
#include "battle/battle_sum.hpp"
#include "battle/open_book.hpp"
#include "battle/spell.hpp"
#include "castle/army_screen.hpp"
#include "castle/castle_bot.hpp"
#include "castle/castle_ctr.hpp"
#include "castle/castle_ctr_b.hpp"
#include "data/battle_stats.hpp"
#include "data/castle_stats.hpp"
#include "data/game_data.hpp"
#include "frontend/tutorial.hpp"
#include "save/load_save.hpp"
#include "services/add.hpp"
#include "shell/control.hpp"
#include "shell/message_yes_no.hpp"
#include "world/castle.hpp"
#include "world/hero.hpp"
#include "world/map.hpp"
#include "world/neutral.hpp"

namespace kingdom {

namespace {
// The first slot that holds neither nothing nor a stack, or 0. Checked every frame: no text is made unless
// one is broken.
int broken_slot(const slot_table& ids, const slot_table& amounts) {
  // Slots count from 1, so entry 0 of the tables is not looked at, and 0 is free to mean that no
  // slot is broken.
  for (int k = 1; k <= slot_count; ++k) {
    const int id = ids[static_cast<std::size_t>(k)], amount = amounts[static_cast<std::size_t>(k)];
    // Both halves must agree: (0, 5) is broken, and so is a valid unit with an amount of 0 or
    // less.
    if (!(id == 0 && amount == 0) && !(valid_unit_id(id) && amount > 0)) return k;
  }
  return 0;
}

// `k` is a slot that broken_slot returned, never its 0. For the hero's third slot with no unit and
// an amount of 5 this gives "hero slot 3 holds (0, 5)".
std::string slot_fault(const char* owner, const slot_table& ids, const slot_table& amounts, int k) {
  const auto i = static_cast<std::size_t>(k);
  return std::string(owner) + " slot " + std::to_string(k) + " holds (" + std::to_string(ids[i]) + ", " +
         std::to_string(amounts[i]) + ")";
}

// The first of the kinds with more than one live entity, or null.
template <class... T>
const char* more_than_one(const runtime& rt) {
  // The fold goes through the kinds in the order they are listed; once one is found, the rest are
  // passed along without being counted.
  const char* found = nullptr;
  ((found = found ? found : rt.count<T>() > 1 ? T::kind_name : nullptr), ...);
  return found;
}
}  // namespace

std::string find_rule_fault(const runtime& rt) {
  if (const char* kind =
          more_than_one<control, game_data, battle_stats, load_save, map, castle_stats, add, hero, castle,
                        battle_ctr, castle_ctr, castle_ctr_b, castle_bot, army_screen, message_yes_no,
                        battle_end, battle_sum, open_book, tutorial>(rt))
    return std::string("more than one ") + kind;

  const battle_ctr* battle = rt.find<battle_ctr>();
  // The rate has to change together with the battle: 30 while one exists is as much a fault as 25
  // without one.
  if (rt.fps() != (battle ? 25 : 30))
    return "frame rate " + std::to_string(rt.fps()) + (battle ? " in battle" : "");
  if (const game_data* g = rt.find<game_data>(); g && g->gold[1] < 0) return "gold below 0";
  if (const hero* h = rt.find<hero>()) {
    if (h->current_mana < 0 || h->current_mana > h->max_mana) return "hero mana out of 0..max_mana";
    if (const int k = broken_slot(h->slot_army_id, h->slot_army_amount))
      return slot_fault("hero", h->slot_army_id, h->slot_army_amount, k);
  }
  // A battle keeps mana fields of its own, so the hero's being in range says nothing about these.
  if (battle && (battle->current_mana < 0 || battle->current_mana > battle->max_mana))
    return "battle mana out of 0..max_mana";
  if (battle && (battle->my_army_amount < 0 || battle->opponent_army_amount < 0))
    return "a side counter below 0";
  // A single book with its four spells, and nothing of a battle outlives it.
  if (rt.count<spell>() != (rt.exists<open_book>() ? 4 : 0)) return "spell icons without their one book";
  if (!battle && (rt.exists<open_book>() || rt.exists<battle_end>() || rt.exists<battle_death>()))
    return "a book, a banner or a death without its battle";
  if (const castle* c = rt.find<castle>())
    if (const int k = broken_slot(c->castle_slot_army_id, c->castle_slot_army_amount))
      return slot_fault("garrison", c->castle_slot_army_id, c->castle_slot_army_amount, k);
  // There can be many parties, so the first broken one is named by its neutralID as well as by its
  // slot.
  for (const neutral& n : rt.all<neutral>())
    if (const int k = broken_slot(n.slot_army_id, n.slot_army_amount))
      return slot_fault("party", n.slot_army_id, n.slot_army_amount, k) + " (party " +
             std::to_string(n.neutralID) + ")";
  // The caller takes an empty text as no fault, so each return above must give some words.
  return "";
}

}  // namespace kingdom
