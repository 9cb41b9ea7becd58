/*
 * Draws the waiting prompt into the frame's draw list, sized afresh from the present view on each
 * call.
 */
#include "shell/tap_to_continue.hpp"

#include "shell/reading_size.hpp"

namespace kingdom {

void draw_tap_to_continue(runtime& rt, double x, double y, bool narrow) {
  text_style style;
  style.h = halign::centre;
  style.v = valign::middle;
  style.scale = reading_scale(font::font1, rt);
  style.tint = colours::white;
  // Three reading pixels against a text 30 tall: both follow reading_unit, so the ring stays a
  // tenth of the text's height.
  style.outline = 3 * reading_unit(rt);
  style.outline_tint = colours::ink;
  rt.draw().text(font::font1, x, y, narrow ? tap_to_continue_narrow : tap_to_continue, style);
}

}  // namespace kingdom
