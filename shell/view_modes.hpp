#pragma once

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// The map is shown in the display view, at the display's own size; the castle screens and battles in the
// fixed 640 x 480 battle view. A view mode sets sizes only and never moves the view's edges.
void switch_to_display_view(runtime& rt);
void switch_to_battle_view(runtime& rt);

}  // namespace kingdom
