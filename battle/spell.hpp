#pragma once

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// A spell icon in the open book, with its cost badge. A release picks its spell.
struct spell : entity {
  static constexpr const char* kind_name = "spell";

  int spellID = 1;

  void on_create() override;
  void on_draw() override;
  void on_release() override;

  void set_spell(int id);

  // How a spell that the mana does not cover is drawn.
  static constexpr colour unaffordable_tint{150, 150, 150};
  static constexpr double unaffordable_alpha = 0.45;
  // The cost drop is drawn larger than its art, so that it holds the cost at the size a player reads; the
  // damage line stands this far under the name.
  static constexpr double badge_scale = 1.3;
  static constexpr double damage_line = 24;

 private:
  image_id cost_badge_ = no_image;
};

}  // namespace kingdom
