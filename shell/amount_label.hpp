#pragma once

#include "platform/runtime/draw_list.hpp"
#include "platform/runtime/view.hpp"

namespace kingdom {

// A stack's amount as a number beside its health bar, at the size a player reads on a phone in the view
// v: light figures with a dark ring, so that they read on any art. Drawn only; no rule reads it.
void draw_amount_label(draw_list& d, const view_state& v, double x, double y, int amount, halign h, valign va,
                       double alpha = 1);
// How tall such a number stands in the view v, its line's full height.
double amount_label_height(const view_state& v);

}  // namespace kingdom
