#pragma once

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// The open spell book: four spell icons with their costs, a close button and the hero's mana.
struct open_book : entity {
  static constexpr const char* kind_name = "open_book";

  void on_create() override;
  void on_draw() override;
};

// Closes the book: its icons, itself and its close button.
void close_spell_book(runtime& rt);

}  // namespace kingdom
