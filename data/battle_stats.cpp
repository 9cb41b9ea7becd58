#include "data/battle_stats.hpp"

#include <cassert>

namespace kingdom {

// The one range test for unit ids: 1 to 25 pass, while 0, the empty slot, does not.
bool valid_unit_id(int unit_id) {
  return unit_id >= 1 && unit_id <= unit_count;
}

const unit_record& unit_row(int unit_id) {
  // Id 0 marks an empty slot and is never looked up; anything else outside the table is a bug.
  assert(valid_unit_id(unit_id));
  // With assertions compiled out, a bad id gives the peasant's row instead of reading outside the
  // table: 0 or 26 both become 1.
  return units[static_cast<std::size_t>(valid_unit_id(unit_id) ? unit_id : 1)];
}

const spell_record& spell_row(int spell_id) {
  // Same rule as for units: a debug build stops here, a release build falls back to spell 1.
  assert(spell_id >= 1 && spell_id <= spell_count);
  return spells[static_cast<std::size_t>(spell_id >= 1 && spell_id <= spell_count ? spell_id : 1)];
}

// Resolving the names once here leaves later drawing code a plain array read. Units 24 and 25
// share the name "witch" but have different images, which is why the array goes by id and not by
// name.
void battle_stats::on_create() {
  // Slot 0 has no image name to resolve, so it is set by hand and the loop starts at 1.
  sprites_[0] = no_image;
  for (int id = 1; id <= unit_count; ++id)
    sprites_[static_cast<std::size_t>(id)] = rt().image(units[static_cast<std::size_t>(id)].army_sprite);
}

image_id battle_stats::army_sprite(int unit_id) const {
  assert(valid_unit_id(unit_id));
  // The fallback matches unit_row, so for a bad id the image and the figures still belong to the
  // same unit.
  return sprites_[static_cast<std::size_t>(valid_unit_id(unit_id) ? unit_id : 1)];
}

}  // namespace kingdom
