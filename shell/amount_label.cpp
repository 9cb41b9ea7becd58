#include "shell/amount_label.hpp"

namespace kingdom {

void draw_amount_label(draw_list& d, double x, double y, int amount, halign h, valign v, double scale,
                       double alpha) {
  text_style style;
  style.h = h;
  style.v = v;
  style.scale = scale;
  style.tint = colours::white;
  style.alpha = alpha;
  style.outline = 2 * scale / 0.4;
  style.outline_tint = colours::ink;
  d.text(font::font0, x, y, amount, style);
}

}  // namespace kingdom
