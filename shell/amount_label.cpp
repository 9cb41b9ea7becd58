#include "shell/amount_label.hpp"

#include "shell/reading_size.hpp"

namespace kingdom {

void draw_amount_label(draw_list& d, const runtime& rt, double x, double y, int amount, halign h, valign va,
                       double alpha) {
  text_style style;
  style.h = h;
  style.v = va;
  style.scale = reading_scale(font::font0, rt);
  style.tint = colours::white;
  style.alpha = alpha;
  style.outline = 3 * reading_unit(rt);
  style.outline_tint = colours::ink;
  d.text(font::font0, x, y, amount, style);
}

double amount_label_height(const runtime& rt) {
  // A line of the game's fonts is about 1.17 times their size: the ascent and the descent together.
  return 1.17 * reading_pixels * reading_unit(rt);
}

}  // namespace kingdom
