#pragma once

#include "platform/runtime/draw_list.hpp"
#include "platform/runtime/runtime.hpp"

namespace kingdom {

// A stack's amount as a number beside its health bar, at the size a player reads on a phone in the present
// view: light figures with a dark ring, so that they read on any art. Drawn only; no rule reads it.
void draw_amount_label(draw_list& d, const runtime& rt, double x, double y, int amount, halign h, valign va,
                       double alpha = 1);
// How tall such a number stands in the present view, its line's full height.
double amount_label_height(const runtime& rt);

}  // namespace kingdom
