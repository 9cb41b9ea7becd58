#pragma once

#include <array>

#include "data/battle_stats.hpp"
#include "platform/runtime/runtime.hpp"

namespace kingdom {

// The magic button: opens the spell book, casts the chosen spell on the enemy stack pressed while aiming,
// and plays the spell's animation. It carries the chosen spell's values under a striker's names.
struct battle_magic : entity {
  static constexpr const char* kind_name = "battle_magic";

  int spell_active = 0;  // -1 busy, 0 idle, 1 book open, 2 aiming or a spell animation playing
  int spellID = 1;
  int magic_was_used = 0;
  double draw_magic = -1;  // the spell animation's frame; -1 when none plays
  double temp_x = 0, temp_y = 0;
  double army_atk = 0, army_dmg_min = 0, army_dmg_rnd = 0;
  int spell_mana_cost = 0;

  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void on_press() override;
  void on_release() override;
  void on_release_any() override;

 private:
  void load_spell();
  void cast();

  std::array<image_id, spell_count + 1> spell_anims_{};
  bool press_accepted_ = false;  // the pointer went down on the button and the press set `magic_on`
};

}  // namespace kingdom
