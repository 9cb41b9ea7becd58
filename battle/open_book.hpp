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

// While the book is open only the book and its icons answer: what lies under it (the action buttons, the
// stacks) takes no finger. An icon overlaps the defend button, and a release there must pick the spell,
// not free the book for a second cast in the turn. The retreat, where it shows beside the book, still
// leaves the battle and takes the book along.
bool spell_book_open(const runtime& rt);

}  // namespace kingdom
