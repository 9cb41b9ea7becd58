#pragma once

#include "platform/runtime/draw_list.hpp"
#include "platform/runtime/view.hpp"

namespace kingdom {

// Texts are sized in the pixels of a display 720 pixels tall, the height the game is laid out for and the
// one a phone's page is scaled to: there 720 pixels span the 412 CSS px of a 6.1-inch phone held sideways,
// so a text 30 of them tall has digits of 12 CSS px, the least a player reads at arm's length. A taller
// display shows the same text larger, at the same share of its height.
inline constexpr double reading_pixels = 30;

// One pixel of that 720-pixel display in scene units of the view v, which fills the display's height: the
// display view's units are the display's own pixels, the 640 x 480 battle view's are 720 / 480 of them.
inline double reading_unit(const view_state& v) {
  return v.h / 720;
}

// The scale at which `face` is drawn `pixels` of that display tall in the view v.
inline double reading_scale(font face, const view_state& v, double pixels = reading_pixels) {
  return pixels * reading_unit(v) / font_size(face);
}

}  // namespace kingdom
