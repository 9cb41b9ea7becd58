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
std::string check_slots(const char* owner, const slot_table& ids, const slot_table& amounts) {
  for (int k = 1; k <= slot_count; ++k) {
    const int id = ids[static_cast<std::size_t>(k)], amount = amounts[static_cast<std::size_t>(k)];
    const bool empty = id == 0 && amount == 0;
    const bool stack = valid_unit_id(id) && amount > 0;
    if (!empty && !stack)
      return std::string(owner) + " slot " + std::to_string(k) + " holds (" + std::to_string(id) + ", " +
             std::to_string(amount) + ")";
  }
  return "";
}

template <class T>
std::string at_most_one(const runtime& rt) {
  return rt.count<T>() > 1 ? std::string("more than one ") + T::kind_name : std::string();
}

}  // namespace

std::string find_rule_fault(const runtime& rt) {
  for (const std::string& broken :
       {at_most_one<control>(rt), at_most_one<game_data>(rt), at_most_one<battle_stats>(rt),
        at_most_one<load_save>(rt), at_most_one<map>(rt), at_most_one<castle_stats>(rt), at_most_one<add>(rt),
        at_most_one<hero>(rt), at_most_one<castle>(rt), at_most_one<battle_ctr>(rt),
        at_most_one<castle_ctr>(rt), at_most_one<castle_ctr_b>(rt), at_most_one<castle_bot>(rt),
        at_most_one<army_screen>(rt), at_most_one<message_yes_no>(rt), at_most_one<battle_end>(rt),
        at_most_one<battle_sum>(rt), at_most_one<open_book>(rt), at_most_one<tutorial>(rt)})
    if (!broken.empty()) return broken;

  const battle_ctr* battle = rt.find<battle_ctr>();
  if (rt.fps() != (battle ? 25 : 30))
    return "frame rate " + std::to_string(rt.fps()) + (battle ? " in battle" : "");
  if (const game_data* g = rt.find<game_data>(); g && g->gold[1] < 0) return "gold below 0";
  if (const hero* h = rt.find<hero>()) {
    if (h->current_mana < 0 || h->current_mana > h->max_mana) return "hero mana out of 0..max_mana";
    if (std::string s = check_slots("hero", h->slot_army_id, h->slot_army_amount); !s.empty()) return s;
  }
  if (battle && (battle->current_mana < 0 || battle->current_mana > battle->max_mana))
    return "battle mana out of 0..max_mana";
  if (battle && (battle->my_army_amount < 0 || battle->opponent_army_amount < 0))
    return "a side counter below 0";
  // A single book with its four spells, and nothing of a battle outlives it.
  if (rt.count<spell>() != (rt.exists<open_book>() ? 4 : 0)) return "spell icons without their one book";
  if (!battle && (rt.exists<open_book>() || rt.exists<battle_end>() || rt.exists<battle_death>()))
    return "a book, a banner or a death without its battle";
  if (const castle* c = rt.find<castle>())
    if (std::string s = check_slots("garrison", c->castle_slot_army_id, c->castle_slot_army_amount);
        !s.empty())
      return s;
  for (const neutral& n : rt.all<neutral>())
    if (std::string s = check_slots("party", n.slot_army_id, n.slot_army_amount); !s.empty())
      return s + " (party " + std::to_string(n.neutralID) + ")";
  return "";
}

}  // namespace kingdom
