#pragma once

#include "platform/runtime/draw_list.hpp"
#include "platform/runtime/image_registry.hpp"
#include "platform/runtime/view.hpp"

namespace kingdom {

// Whether a command can put anything inside the view. Images are measured generously (as if turned), texts
// always count. A backend paints only these, and compares only these to tell a frame that shows nothing
// new.
bool may_show(const draw_command& c, const image_registry& images, const view_state& v);

}  // namespace kingdom
