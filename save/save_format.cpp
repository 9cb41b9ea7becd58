#include "save/save_format.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "data/catalogue.hpp"
#include "world/hero.hpp"

namespace kingdom::save_format {

namespace {
constexpr const char* game_section = "game_data";
constexpr const char* castle_section = "castle_section";
constexpr const char* hero_section = "hero_section";
constexpr const char* neutral_section = "neutral_section";
// A section of its own, which a game that knows only the four above passes over.
constexpr const char* tutorial_section = "tutorial_section";
constexpr const char* sections[] = {game_section, castle_section, hero_section, neutral_section};

// Keys carrying a number are the base name followed by it in decimal; a buffer on the stack keeps a save
// free of allocations of our own. Made without the formatted print, which took a seventh of the frames that
// continue a game (a load makes about 80 keys).
struct numbered_key {
  char text[40];
  numbered_key(const char* base, int n) {
    // Room is left for any int and the end of the text.
    const std::size_t length = std::min(std::strlen(base), sizeof text - 12);
    std::memcpy(text, base, length);
    *std::to_chars(text + length, text + sizeof text - 1, n).ptr = '\0';
  }
  operator std::string_view() const { return text; }
};

// Must hold before a double is cast to an integer, since casting one that does not fit is
// undefined. Both bounds are allowed; 12.5, NaN and infinity fail.
bool whole_in(double raw, double low, double high) {
  return std::isfinite(raw) && raw == std::floor(raw) && raw >= low && raw <= high;
}

// A whole number from `low` up, kept at `high` past it; `fallback` for anything else. Every real number
// past 2^53 is whole, and any beyond `high` (infinity too) is kept at it.
double whole_from(double raw, double low, double high, double fallback) {
  if (std::isnan(raw) || raw < low) return fallback;
  if (raw >= high) return high;
  return raw == std::floor(raw) ? raw : fallback;
}

std::size_t at(int k) {
  return static_cast<std::size_t>(k);
}
}  // namespace

long long gold_from(double raw) {
  return static_cast<long long>(whole_from(raw, 0, static_cast<double>(max_gold), 0));
}

int level_from(double raw) {
  return static_cast<int>(whole_from(raw, 1, max_level, 1));
}

int count_from(double raw) {
  return static_cast<int>(whole_from(raw, 0, max_count, 0));
}

int flag_from(double raw) {
  return raw == 1 ? 1 : 0;
}

int mana_from(double raw, int max_mana) {
  return static_cast<int>(whole_from(raw, 0, max_mana, 0));
}

slot slot_from(double raw_id, double raw_amount) {
  const double amount = whole_from(raw_amount, 1, max_amount, 0);
  if (!whole_in(raw_id, 1, unit_count) || amount == 0) return {};
  return {static_cast<int>(raw_id), static_cast<int>(amount)};
}

void give_starting_army_if_empty(slot_table& id, slot_table& amount) {
  for (int k = 1; k <= slot_count; ++k)
    if (amount[at(k)] > 0) return;
  hero::give_new_army(id, amount);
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
  for (dwelling_id d : all_dwellings()) {
    file.write_real(castle_section, numbered_key("army_amount", d.value), game.army_amount[d]);
    file.write_real(castle_section, numbered_key("building", d.value), game.building[d]);
  }
  for (int k = 1; k <= slot_count; ++k) {
    file.write_real(hero_section, numbered_key("slot_army_id", k), game.slot_army_id[at(k)]);
    file.write_real(hero_section, numbered_key("slot_army_amount", k), game.slot_army_amount[at(k)]);
  }
  file.write_real(hero_section, "max_mana", game.max_mana);
  file.write_real(hero_section, "current_mana", game.current_mana);
  if (game.tutorial_step != no_tutorial) file.write_real(tutorial_section, "step", game.tutorial_step);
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
  for (dwelling_id d : all_dwellings()) {
    game.army_amount[d] = count_from(file.read_real(castle_section, numbered_key("army_amount", d.value), 0));
    game.building[d] = flag_from(file.read_real(castle_section, numbered_key("building", d.value), 0));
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
  game.tutorial_step = tutorial_step_from(file.read_real(tutorial_section, "step", no_tutorial));
  return game;
}

int tutorial_step_from(double raw) {
  if (!whole_in(raw, 0, last_tutorial_step + 1)) return no_tutorial;
  // Step 20 is the first battle's; a game is never saved in the middle of it, and out of it the step
  // before stands.
  return std::min(static_cast<int>(raw), last_tutorial_step);
}

bool holds_a_game(ini_storage& file) {
  for (const char* section : sections)
    if (file.has_section(section)) return true;
  return false;
}

std::string why_not_continued(ini_storage& storage) {
  if (!storage.exists(file_name)) return "";
  if (std::string why = storage.damage(file_name); !why.empty()) return why;
  storage.open(file_name);
  const bool game = holds_a_game(storage);
  storage.close();
  return game ? "" : "it is not a saved game";
}

bool open_continued(ini_storage& storage) {
  if (!storage.exists(file_name) || !storage.damage(file_name).empty()) return false;
  storage.open(file_name);
  if (holds_a_game(storage)) return true;
  storage.close();
  return false;
}

bool party_listed(ini_storage& file, int neutral_id) {
  return flag_from(file.read_real(neutral_section, numbered_key("neutralID", neutral_id), 0)) == 1;
}

}  // namespace kingdom::save_format
