#pragma once

#include <array>
#include <cstddef>
#include <iterator>
#include <string_view>

namespace kingdom {

// The game's catalogue: every unit, spell, dwelling and battle speed, one row each. Each count is read
// from its table, so a row added here reaches the save, the dumps, the screens and the tests.

struct unit_record {
  std::string_view army_name;
  std::string_view army_sprite;  // image name
  int army_atk, army_def, army_dmg_min, army_dmg_rnd, army_hth, army_sp_skill, army_cost;
};

// id: name, image, attack, defence, least damage, random extra damage, health, ranged, cost. Row 0 stands
// for an empty slot and is never looked up.
inline constexpr unit_record units[] = {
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
};
inline constexpr int unit_count = static_cast<int>(std::size(units)) - 1;

struct spell_record {
  std::string_view spell_name, spell_anim, spell_icon;
  int spell_atk, spell_dmg_min, spell_dmg_rnd, spell_mana_cost;
};

// id: name, animation, icon, attack, least damage, random extra damage, mana cost
inline constexpr spell_record spells[] = {
    {},
    {"ice shoot", "spr_ice_anim", "spr_icon_ice", 10, 7, 4, 5},
    {"rock and roll", "spr_rock_anim", "spr_icon_rock", 20, 30, 10, 10},
    {"storm", "spr_storm_anim", "spr_icon_storm", 30, 50, 12, 15},
    {"fire ball", "spr_fire_anim", "spr_icon_fire", 40, 100, 30, 25},
};
inline constexpr int spell_count = static_cast<int>(std::size(spells)) - 1;

struct dwelling_record {
  std::string_view build_, build_buy;
  int build_pos_m, build_pos_n, armyID_in_build, gold_price;
};

// The humans' castle (race 1). Dwelling: castle-view image, build-screen icon, x, y, unit, gold price.
inline constexpr dwelling_record human_dwellings[] = {
    {},
    {"spr_castle_build1", "spr_buy_build1", 109, 258, 1, 1000},
    {"spr_castle_build2", "spr_buy_build2", 467, 174, 2, 2000},
    {"spr_castle_build3", "spr_buy_build3", 182, 127, 3, 6000},
    {"spr_castle_build4", "spr_buy_build4", 328, 184, 4, 10000},
    {"spr_castle_build5", "spr_buy_build5", 320, 24, 5, 15000},
    {"spr_castle_build6", "spr_buy_build6", 89, 178, 6, 20000},
    {"spr_castle_build7", "spr_buy_build7", 187, 15, 7, 30000},
};
inline constexpr int dwelling_count = static_cast<int>(std::size(human_dwellings)) - 1;

// A dwelling's number, 1 to dwelling_count as the game numbers them. Its own type, so that a unit id or an
// army slot's number given where a dwelling is meant does not compile.
struct dwelling_id {
  int value;
  constexpr explicit dwelling_id(int v) : value(v) {}
  friend constexpr bool operator==(dwelling_id a, dwelling_id b) { return a.value == b.value; }
  friend constexpr bool operator!=(dwelling_id a, dwelling_id b) { return a.value != b.value; }
};

// Every dwelling in order, for `for (dwelling_id d : all_dwellings())`.
struct dwelling_range {
  struct iterator {
    int at;
    constexpr dwelling_id operator*() const { return dwelling_id{at}; }
    constexpr iterator& operator++() {
      ++at;
      return *this;
    }
    constexpr bool operator!=(iterator other) const { return at != other.at; }
  };
  constexpr iterator begin() const { return {1}; }
  constexpr iterator end() const { return {dwelling_count + 1}; }
};
constexpr dwelling_range all_dwellings() {
  return {};
}

// Whether `v` names a dwelling; read from a file or a script before it becomes a dwelling_id.
constexpr bool is_dwelling(int v) {
  return v >= 1 && v <= dwelling_count;
}

constexpr const dwelling_record& human_dwelling(dwelling_id d) {
  return human_dwellings[static_cast<std::size_t>(d.value)];
}

// One value per dwelling, indexed by its id (slot 0 is unused). An aggregate, so it can still be written
// as a list of dwelling_count + 1 values.
template <class T>
struct dwelling_array {
  std::array<T, dwelling_count + 1> values;
  constexpr T& operator[](dwelling_id d) { return values[static_cast<std::size_t>(d.value)]; }
  constexpr const T& operator[](dwelling_id d) const { return values[static_cast<std::size_t>(d.value)]; }
  void fill(const T& v) { values.fill(v); }
  friend bool operator==(const dwelling_array& a, const dwelling_array& b) { return a.values == b.values; }
  friend bool operator!=(const dwelling_array& a, const dwelling_array& b) { return a.values != b.values; }
};
using dwelling_table = dwelling_array<int>;

// The battle speeds, in the order the speed button steps through them; the first is a new player's, the
// tutorial's and a replayed script's that names none. A speed is the number of game frames run for each
// frame shown, and the button's picture has a frame for each speed, in this order.
inline constexpr int battle_speeds[] = {1, 2, 3};
inline constexpr int battle_speed_count = static_cast<int>(std::size(battle_speeds));

// Where `speed` stands in the list, or -1 when it is none of its speeds.
constexpr int battle_speed_index(int speed) {
  for (int i = 0; i < battle_speed_count; ++i)
    if (battle_speeds[i] == speed) return i;
  return -1;
}

// The speed a tap moves on to: the next in the list, and after the last the first.
constexpr int next_battle_speed(int speed) {
  return battle_speeds[(battle_speed_index(speed) + 1) % battle_speed_count];
}

}  // namespace kingdom
