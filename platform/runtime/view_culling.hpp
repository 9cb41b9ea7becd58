#pragma once

#include "platform/runtime/draw_list.hpp"
#include "platform/runtime/geometry.hpp"
#include "platform/runtime/image_registry.hpp"
#include "platform/runtime/view.hpp"

namespace kingdom {

// Where an image's origin lies from the top-left corner of its box drawn at (xscale, yscale), in scene
// units: a mirrored image keeps its origin in place, so it is measured from the flipped side.
struct image_offset {
  double x = 0, y = 0;
};
image_offset drawn_origin(const image_info& info, double xscale, double yscale);

// Where a command can put pixels, in scene units: an unturned image exactly where it is painted, a turned
// one as if turned all the way round its origin; texts are not measured here.
rect reach_of(const draw_command& c, const image_registry& images);

// Whether a command can put anything on the display: inside the view, or, for a picture beside the view,
// anywhere on a display of display_w x display_h pixels, whose port keeps clear of the insets `safe`; texts
// always count. A backend paints only these, and compares only these to tell a frame that shows nothing new.
bool may_show(const draw_command& c, const image_registry& images, const view_state& v, double display_w,
              double display_h, const display_insets& safe = {});

}  // namespace kingdom
