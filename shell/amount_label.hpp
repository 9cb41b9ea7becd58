#pragma once

#include "platform/runtime/draw_list.hpp"

namespace kingdom {

// A stack's amount as a small number beside its health bar: light figures with a dark ring, so that they
// read on any art. Drawn only; no rule reads it.
void draw_amount_label(draw_list& d, double x, double y, int amount, halign h, valign v, double scale = 0.4,
                       double alpha = 1);

}  // namespace kingdom
