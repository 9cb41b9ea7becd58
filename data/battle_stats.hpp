#pragma once

#include <array>
#include <string_view>

#include "data/catalogue.hpp"
#include "platform/runtime/runtime.hpp"

namespace kingdom {

// The unit and spell rules, one row per id as the catalogue gives them.
const unit_record& unit_row(int unit_id);     // 1 .. unit_count
const spell_record& spell_row(int spell_id);  // 1 .. spell_count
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
