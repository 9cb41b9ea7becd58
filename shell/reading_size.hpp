#pragma once

#include <algorithm>

#include "platform/runtime/draw_list.hpp"
#include "platform/runtime/runtime.hpp"

namespace kingdom {

// Texts are sized in the pixels of a display 720 pixels tall, the height the game is laid out for and the
// one a phone's page is scaled to: there 720 pixels span the 412 CSS px of a 6.1-inch phone held sideways,
// so a text 30 of them tall has digits of 12 CSS px, the least a player reads at arm's length. A taller
// display shows the same text larger, at the same share of its height.
inline constexpr double reading_pixels = 30;

// The least a reading pixel spans, in density-independent pixels: what it spans on that phone, so that a
// smaller phone, or a 640 x 480 view shrunk to keep clear of a notch, never shows digits under 12 CSS px.
inline constexpr double reading_pixel_floor_dp = 412.0 / 720;

// One pixel of that 720-pixel display in scene units of the present view: a share of the view's height
// as it is shown (the display view's units are the display's own pixels, the 640 x 480 battle view's are
// 720 / 480 of them where it fills the display's height), and never less than the floor on the display.
inline double reading_unit(const runtime& rt) {
  return std::max(rt.view().h / 720, rt.scene_length_of_dp(reading_pixel_floor_dp));
}

// How much larger than laid out a text drawn at a fixed size of the view stands: 1 where the view fills the
// display's height on a phone or a window, more where the view is shown smaller than the floor allows.
inline double reading_growth(const runtime& rt) {
  return reading_unit(rt) / (rt.view().h / 720);
}

// The scale at which `face` is drawn `pixels` of that display tall in the present view.
inline double reading_scale(font face, const runtime& rt, double pixels = reading_pixels) {
  return pixels * reading_unit(rt) / font_size(face);
}

}  // namespace kingdom
