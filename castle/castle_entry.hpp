#pragma once

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// Opens a fresh castle view (its controller at the view's top-left corner): on the hero's arrival, after
// the build screen and after a purchase there.
void open_castle_view(runtime& rt);

}  // namespace kingdom
