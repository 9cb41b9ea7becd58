#include "save/save_format.hpp"

#include <cmath>
#include <cstdio>

#include "data/catalogue.hpp"

namespace kingdom::save_format {

namespace {
constexpr const char* game_section = "game_data";
constexpr const char* castle_section = "castle_section";
constexpr const char* hero_section = "hero_section";
constexpr const char* neutral_section = "neutral_section";

// Keys carrying a number are the base name followed by it in decimal; a buffer on the stack keeps a save
// free of allocations of our own.
struct numbered_key {
  char text[40];
  numbered_key(const char* base, int n) { std::snprintf(text, sizeof text, "%s%d", base, n); }
  operator std::string_view() const { return text; }
};

bool whole_in(double raw, double low, double high) {
  return std::isfinite(raw) && raw == std::floor(raw) && raw >= low && raw <= high;
}

std::size_t at(int k) {
  return static_cast<std::size_t>(k);
}
}  // namespace

long long gold_from(double raw) {
  return whole_in(raw, 0, max_gold) ? static_cast<long long>(raw) : 0;
}

int level_from(double raw) {
  return whole_in(raw, 1, max_level) ? static_cast<int>(raw) : 1;
}

int count_from(double raw) {
  return whole_in(raw, 0, max_count) ? static_cast<int>(raw) : 0;
}

int flag_from(double raw) {
  return raw == 1 ? 1 : 0;
}

int mana_from(double raw, int max_mana) {
  return whole_in(raw, 0, max_mana) ? static_cast<int>(raw) : 0;
}

slot slot_from(double raw_id, double raw_amount) {
  if (!whole_in(raw_id, 1, unit_count) || !whole_in(raw_amount, 1, max_amount)) return {};
  return {static_cast<int>(raw_id), static_cast<int>(raw_amount)};
}

void give_starting_army_if_empty(slot_table& id, slot_table& amount) {
  for (int k = 1; k <= slot_count; ++k)
    if (amount[at(k)] > 0) return;
  id[at(4)] = 1;
  amount[at(4)] = 100;
}

void write_game(ini_storage& file, const saved_game& game) {
  file.write_real(game_section, "gold", static_cast<double>(game.gold));
  file.write_real(game_section, "level", game.level);
  // The file keeps its keys in order of name, so the order written here does not show in it.
  for (int k = 1; k <= slot_count; ++k) {
    file.write_real(castle_section, numbered_key("castle_slot_army_id", k), game.castle_slot_army_id[at(k)]);
    file.write_real(castle_section, numbered_key("castle_slot_army_amount", k),
                    game.castle_slot_army_amount[at(k)]);
  }
  for (int k = 1; k <= dwelling_count; ++k) {
    file.write_real(castle_section, numbered_key("army_amount", k), game.army_amount[at(k)]);
    file.write_real(castle_section, numbered_key("building", k), game.building[at(k)]);
  }
  for (int k = 1; k <= slot_count; ++k) {
    file.write_real(hero_section, numbered_key("slot_army_id", k), game.slot_army_id[at(k)]);
    file.write_real(hero_section, numbered_key("slot_army_amount", k), game.slot_army_amount[at(k)]);
  }
  file.write_real(hero_section, "max_mana", game.max_mana);
  file.write_real(hero_section, "current_mana", game.current_mana);
}

void write_party(ini_storage& file, int neutral_id) {
  file.write_real(neutral_section, numbered_key("neutralID", neutral_id), 1);
}

saved_game read_game(ini_storage& file) {
  saved_game game;
  game.gold = gold_from(file.read_real(game_section, "gold", 0));
  game.level = level_from(file.read_real(game_section, "level", 1));
  for (int k = 1; k <= slot_count; ++k) {
    const slot garrison =
        slot_from(file.read_real(castle_section, numbered_key("castle_slot_army_id", k), 0),
                  file.read_real(castle_section, numbered_key("castle_slot_army_amount", k), 0));
    game.castle_slot_army_id[at(k)] = garrison.id;
    game.castle_slot_army_amount[at(k)] = garrison.amount;
  }
  for (int k = 1; k <= dwelling_count; ++k) {
    game.army_amount[at(k)] = count_from(file.read_real(castle_section, numbered_key("army_amount", k), 0));
    game.building[at(k)] = flag_from(file.read_real(castle_section, numbered_key("building", k), 0));
  }
  for (int k = 1; k <= slot_count; ++k) {
    const slot army = slot_from(file.read_real(hero_section, numbered_key("slot_army_id", k), 0),
                                file.read_real(hero_section, numbered_key("slot_army_amount", k), 0));
    game.slot_army_id[at(k)] = army.id;
    game.slot_army_amount[at(k)] = army.amount;
  }
  give_starting_army_if_empty(game.slot_army_id, game.slot_army_amount);
  game.max_mana = count_from(file.read_real(hero_section, "max_mana", 0));
  game.current_mana = mana_from(file.read_real(hero_section, "current_mana", 0), game.max_mana);
  return game;
}

bool party_listed(ini_storage& file, int neutral_id) {
  return flag_from(file.read_real(neutral_section, numbered_key("neutralID", neutral_id), 0)) == 1;
}

}  // namespace kingdom::save_format
