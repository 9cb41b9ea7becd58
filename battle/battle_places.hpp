#pragma once

#include "platform/runtime/geometry.hpp"

namespace kingdom::battle_place {

// Where the battle's buttons and the spell book's icons stand, from the battle's origin (the top left of
// its 640 x 480 view), each at its picture's origin. The battle makes them there, and the tutorial's hints
// and the tests point at them through these, so moving one moves all that point at it.
inline constexpr double view_w = 640, view_h = 480;

constexpr point attack_button() {
  return {280, 340};
}
constexpr point defence_button() {
  return {160, 340};
}
// Its picture's origin is its top left corner.
constexpr point spell_book_button() {
  return {10, 420};
}
// The retreat, in the corner.
constexpr point retreat_button() {
  return {view_w - 35, view_h - 37};
}
constexpr point speed_button() {
  return {320, 38};
}
// To the right of the speed button: the two 64-unit pictures stand 8 units apart.
constexpr point auto_button() {
  return {speed_button().x + 72, speed_button().y};
}
// The star over the stack whose turn it is.
constexpr point turn_star() {
  return {280, 120};
}
// The open book's close X, three quarters down its right edge, well clear of the retreat flag in the
// corner below it.
constexpr point book_close() {
  return {view_w * 9 / 10, view_h * 3 / 4};
}
// Spell `spell_id`'s icon in the open book, two by two: three and seven tenths across, a quarter and three
// fifths down.
constexpr point spell_icon(int spell_id) {
  const int column = (spell_id - 1) % 2, row = (spell_id - 1) / 2;
  return {view_w * (column == 0 ? 3 : 7) / 10, row == 0 ? view_h / 4 : view_h * 3 / 5};
}

}  // namespace kingdom::battle_place
