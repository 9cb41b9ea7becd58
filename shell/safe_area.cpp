/*
 * Converts the display's insets from display pixels to scene units through the port's offset and
 * scale, and trims the view's rectangle by the result.
 */
#include "shell/safe_area.hpp"

#include <algorithm>

namespace kingdom {

rect safe_view(const runtime& rt) {
  const view_state& v = rt.view();
  const port_fit f = rt.fit();
  const display_insets in = rt.host().safe_insets();
  const double port_right = f.offset_x + v.port_w * f.scale, port_bottom = f.offset_y + v.port_h * f.scale;
  // Display pixels of the port under each inset, then scene units.
  const double left = std::max(0.0, in.left - f.offset_x), top = std::max(0.0, in.top - f.offset_y);
  // With a bar of 100 pixels right of the port, an inset of 60 gives max(0, -40) = 0, and one of
  // 130 trims 30.
  const double right = std::max(0.0, in.right - (rt.display_w() - port_right));
  const double bottom = std::max(0.0, in.bottom - (rt.display_h() - port_bottom));
  const double kx = v.w / (v.port_w * f.scale), ky = v.h / (v.port_h * f.scale);
  return {v.x + left * kx, v.y + top * ky, v.x + v.w - right * kx, v.y + v.h - bottom * ky};
}

}  // namespace kingdom
