#pragma once

#include <string_view>

#include "platform/runtime/runtime.hpp"
#include "world/army_slots.hpp"

namespace kingdom {

struct neutral;

// The factory of map entities. The kind word chooses what is made at (x, y), words compared exactly:
//   "heroes", "hero"    a hero (a and b unused)
//   "neutral", "n"      a party: level required a, player b
//   "castle"            the castle: race word a, player b; gives no result
//   "location", "l"     a location: level required a, kind b (1 to 10)
// The new entity's own creation runs first, then the factory sets the fields. Any other word makes
// nothing. A new party still needs its slots filled and then refresh_party.
entity* create(runtime& rt, std::string_view kind_word, int a, int b, double x, double y);
// The same with a word for `a`: the castle's race ("human"/"humans" 1, "dwarf"/"dwarfs" 2, else 1).
entity* create(runtime& rt, std::string_view kind_word, std::string_view a, int b, double x, double y);

// The unit a party shows: its highest unit id, and unit 1 when it holds nothing higher.
int shown_unit(const slot_table& slot_army_id);
// The gold a victory over a party of this level pays.
int party_prize(int level_required);

// Gives a party whose slots are filled its shown unit, its image and its prize.
void refresh_party(neutral& party);

}  // namespace kingdom
