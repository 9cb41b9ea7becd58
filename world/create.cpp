/*
 * Makes map entities from a kind word and works out what a party shows and pays. Both `create`
 * overloads go through `make`, which lets the entity's own creation set its defaults and then
 * overwrites some of them. A party needs a second stage: the caller fills its slots, then
 * `refresh_party` derives the shown unit, prize and image from them.
 */
#include "world/create.hpp"

#include <cassert>

#include "data/battle_stats.hpp"
#include "world/castle.hpp"
#include "world/hero.hpp"
#include "world/location.hpp"
#include "world/neutral.hpp"

namespace kingdom {

namespace {
int race_of(std::string_view word) {
  if (word == "human" || word == "humans") return 1;
  if (word == "dwarf" || word == "dwarfs") return 2;
  return 1;
}

// `level` is `a` where it is a number; `race_word` is `a` where it is a word ("" otherwise).
entity* make(runtime& rt, std::string_view kind_word, int level, std::string_view race_word, int b, double x,
             double y) {
  if (kind_word == "heroes" || kind_word == "hero") return &rt.create<hero>(x, y);
  if (kind_word == "neutral" || kind_word == "n") {
    neutral& n = rt.create<neutral>(x, y);
    n.player = b;
    n.level_required = level;
    return &n;
  }
  if (kind_word == "castle") {
    castle& c = rt.create<castle>(x, y);
    c.player = b;
    c.castle_race = race_of(race_word);
    // Null comes back here as well as for an unknown word, so a null result does not prove that
    // nothing was made.
    return nullptr;
  }
  if (kind_word == "location" || kind_word == "l") {
    location& l = rt.create<location>(x, y);
    l.building = b;
    l.level_required = level;
    // Creation already took the image of kind 1, so it is taken again now that `building` is set.
    l.take_kind_image();
    return &l;
  }
  return nullptr;
}
}  // namespace

entity* create(runtime& rt, std::string_view kind_word, int a, int b, double x, double y) {
  return make(rt, kind_word, a, "", b, x, y);
}

entity* create(runtime& rt, std::string_view kind_word, std::string_view a, int b, double x, double y) {
  // The level is 0 on this path, so a party or location made with a word for `a` requires level 0.
  return make(rt, kind_word, 0, a, b, x, y);
}

// Only ids are compared, not amounts: ids 9, 2 and 10 give 10, even if the slot with 10 has amount
// 0.
int shown_unit(const slot_table& slot_army_id) {
  int shown = 1;
  for (int k = 1; k <= slot_count; ++k)
    if (slot_army_id[static_cast<std::size_t>(k)] > shown) shown = slot_army_id[static_cast<std::size_t>(k)];
  return shown;
}

int party_prize(int level_required) {
  return 500 + 100 * level_required;
}

void refresh_party(neutral& party) {
  // Must come before the sprite lookup below, which reads `army_id`.
  party.army_id = shown_unit(party.slot_army_id);
  party.prize = party_prize(party.level_required);
  const battle_stats* stats = party.rt().find<battle_stats>();
  assert(stats && "the unit catalogue is made before any party");
  party.image.index = stats->army_sprite(party.army_id);
}

}  // namespace kingdom
