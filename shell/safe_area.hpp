#pragma once

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// The part of the view clear of the display's notch, camera hole and rounded corners, in scene
// coordinates: the status bar, the sound button and whatever else the player reads or taps at the
// view's edges stand inside it. Where the view is letterboxed its bars take the insets first.
rect safe_view(const runtime& rt);

}  // namespace kingdom
