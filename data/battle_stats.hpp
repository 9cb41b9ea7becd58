#pragma once

#include <array>
#include <string_view>

#include "platform/runtime/runtime.hpp"

namespace kingdom {

inline constexpr int unit_count = 25;
inline constexpr int spell_count = 4;

struct unit_record {
  std::string_view army_name;
  std::string_view army_sprite;  // image name
  int army_atk, army_def, army_dmg_min, army_dmg_rnd, army_hth, army_sp_skill, army_cost;
};

struct spell_record {
  std::string_view spell_name, spell_anim, spell_icon;
  int spell_atk, spell_dmg_min, spell_dmg_rnd, spell_mana_cost;
};

// The unit and spell rules, one row per id as the game's rule tables give them.
const unit_record& unit_row(int unit_id);     // 1 .. 25
const spell_record& spell_row(int spell_id);  // 1 .. 4
bool valid_unit_id(int unit_id);

// The catalogue singleton: the rows, and each unit's image resolved once when the world starts.
struct battle_stats : entity {
  static constexpr const char* kind_name = "battle_stats";

  const unit_record& unit(int unit_id) const { return unit_row(unit_id); }
  const spell_record& spell(int spell_id) const { return spell_row(spell_id); }
  image_id army_sprite(int unit_id) const;

  void on_create() override;

 private:
  std::array<image_id, unit_count + 1> sprites_{};
};

}  // namespace kingdom
