#pragma once

#include "platform/runtime/draw_list.hpp"
#include "platform/runtime/geometry.hpp"
#include "platform/runtime/image_registry.hpp"
#include "platform/runtime/view.hpp"

namespace kingdom {

// Where a command can put pixels, in scene units: an unturned image exactly where it is painted, a turned
// one as if turned all the way round its origin; texts are not measured here.
rect reach_of(const draw_command& c, const image_registry& images);

// Whether a command can put anything inside the view; texts always count. A backend paints only these, and
// compares only these to tell a frame that shows nothing new.
bool may_show(const draw_command& c, const image_registry& images, const view_state& v);

}  // namespace kingdom
