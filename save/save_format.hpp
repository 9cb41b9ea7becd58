#pragma once

#include "data/catalogue.hpp"
#include "data/game_data.hpp"
#include "platform/runtime/services.hpp"
#include "world/army_slots.hpp"

namespace kingdom {

// The saved game, as the file holds it and as a load brings it back: what the player owns, without the
// parties, which are listed one key each.
struct saved_game {
  long long gold = 0;
  int level = 1;
  dwelling_table army_amount{};
  slot_table castle_slot_army_id{};
  slot_table castle_slot_army_amount{};
  dwelling_table building{};
  slot_table slot_army_id{};
  slot_table slot_army_amount{};
  int max_mana = 0;
  int current_mana = 0;
  // The step of a tutorial left unfinished, or none.
  static constexpr int no_tutorial = -1;
  int tutorial_step = no_tutorial;
};

namespace save_format {

inline constexpr const char* file_name = "qor.dat";

inline constexpr long long max_gold = game_data::most_gold;
// Each of the forty parties raises the level once at most after a load, so a level read up to here can
// never overflow.
inline constexpr int max_level = 2147483647 - 40;
// Far beyond what play gathers, and small enough that a stack's health pool (amount x the toughest unit's
// 2000) still fits a 32-bit whole number.
inline constexpr int max_amount = 1000000;
inline constexpr int max_count = 2147483647;
inline constexpr int no_tutorial = saved_game::no_tutorial;
// The last step a tutorial goes on from on the map.
inline constexpr int last_tutorial_step = 19;

// A save file is outside input: each reader takes the raw value of one key and returns it when it lies in
// the key's domain, else the key's default. Only whole numbers are in any domain; one past a domain's
// bound is kept at the bound, so that an amount the game wrote is never lost.
long long gold_from(double raw);
int level_from(double raw);
int count_from(double raw);               // army_amount and max_mana: 0 up
int flag_from(double raw);                // 1 only when the file says 1
int mana_from(double raw, int max_mana);  // 0 up, kept at most max_mana
int tutorial_step_from(double raw);       // 0 to 19, or no_tutorial

// A slot holds a unit id of the catalogue (1 to unit_count) with an amount of at least 1, or nothing.
struct slot {
  int id = 0;
  int amount = 0;
};
slot slot_from(double raw_id, double raw_amount);

// A hero that would have no army at all gets a new hero's: 100 units of unit 1 in slot 4.
void give_starting_army_if_empty(slot_table& id, slot_table& amount);

// Writes the sections "game_data", "castle_section" and "hero_section" into the open file, and the
// tutorial's step, when one runs, into a section of its own.
void write_game(ini_storage& file, const saved_game& game);
// Writes "neutralID" n = 1 into "neutral_section": the party numbered n is still on the map.
void write_party(ini_storage& file, int neutral_id);

// Whether the open file holds any of the four sections of a saved game: a file that holds none (random
// bytes, some other text, nothing) is not a saved game at all.
bool holds_a_game(ini_storage& file);

// Why the saved game stored on the device cannot be continued: why the storage cannot read it, or that it
// holds no saved game; "" when it can be, or when none is there. Such a file is kept as it is.
std::string why_not_continued(ini_storage& storage);
// Opens the saved game when one is there that can be continued, and says so: the caller reads it and
// closes it. Otherwise nothing is left open. The text is read and parsed once, where checking and then
// opening would do both twice.
bool open_continued(ini_storage& storage);

// Reads everything but the parties from the open file, each value in its domain.
saved_game read_game(ini_storage& file);
// Whether the open file lists the party numbered n as still on the map.
bool party_listed(ini_storage& file, int neutral_id);

}  // namespace save_format
}  // namespace kingdom
