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

 private:
  image_id cost_badge_ = no_image;
};

}  // namespace kingdom
