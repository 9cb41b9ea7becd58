/*
 * Holds the unit and spell rules as constant tables indexed directly by id, with an empty row 0 so
 * that ids start at 1. Row lookups read these tables and work without the battle_stats entity.
 * Image lookups go through that entity's own array, which its creation fills from the image names,
 * so they need it to have been created first.
 */
#include "data/battle_stats.hpp"

#include <cassert>

namespace kingdom {

namespace {
// id: name, image, attack, defence, least damage, random extra damage, health, ranged, cost
constexpr std::array<unit_record, unit_count + 1> units{{
    {},
    {"peasant", "spr_peasant", 5, 3, 3, 2, 20, 0, 80},
    {"arbalester", "spr_arbalester", 10, 12, 6, 2, 35, 1, 250},
    {"henchman", "spr_henchman", 15, 18, 10, 4, 50, 0, 400},
    {"archer", "spr_archer", 23, 14, 15, 6, 30, 1, 800},
    {"knight", "spr_knight", 24, 28, 17, 7, 100, 0, 1500},
    {"cavalry", "spr_cavalry", 36, 34, 25, 12, 200, 0, 2000},
    {"mage", "spr_mage", 50, 20, 50, 20, 50, 1, 4000},
    {"miner", "spr_miner", 10, 9, 5, 2, 30, 0, 300},
    {"marksman", "spr_marksman", 13, 8, 6, 2, 25, 1, 300},
    {"boar", "spr_boar", 10, 15, 6, 2, 50, 1, 300},
    {"hammerman", "spr_hammerman", 9, 12, 6, 3, 40, 0, 100},
    {"riffleman", "spr_riffleman", 12, 10, 7, 4, 30, 1, 100},
    {"axeman", "spr_axeman", 14, 18, 7, 3, 55, 0, 100},
    {"cleaver", "spr_cleaver", 14, 20, 10, 8, 70, 0, 150},
    {"assasin", "spr_assasin", 20, 10, 18, 10, 30, 0, 150},
    {"killer", "spr_killer", 25, 14, 25, 10, 20, 1, 300},
    {"demon", "spr_demon", 19, 25, 15, 6, 80, 0, 300},
    {"ent", "spr_ent", 22, 30, 16, 6, 120, 0, 500},
    {"golem", "spr_golem", 20, 31, 18, 3, 150, 0, 500},
    {"skeleton_arch", "spr_skeleton_arch", 34, 25, 34, 16, 70, 1, 1200},
    {"skeleton", "spr_skeleton", 36, 21, 28, 11, 100, 0, 1200},
    {"troll", "spr_troll", 30, 30, 40, 15, 200, 1, 3000},
    {"wolf", "spr_wolf", 41, 38, 52, 14, 300, 0, 10},
    {"witch", "spr_witch", 60, 30, 80, 20, 400, 1, 10},
    {"witch", "spr_witch_boss", 31, 32, 54, 22, 2000, 1, 1000},
}};

// id: name, animation, icon, attack, least damage, random extra damage, mana cost
constexpr std::array<spell_record, spell_count + 1> spells{{
    {},
    {"ice shoot", "spr_ice_anim", "spr_icon_ice", 10, 7, 4, 5},
    {"rock and roll", "spr_rock_anim", "spr_icon_rock", 20, 30, 10, 10},
    {"storm", "spr_storm_anim", "spr_icon_storm", 30, 50, 12, 15},
    {"fire ball", "spr_fire_anim", "spr_icon_fire", 40, 100, 30, 25},
}};
}  // namespace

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
