#include "shell/safe_area.hpp"

#include <algorithm>

namespace kingdom {

namespace {
// What the margins depend on: the view's size, not where it stands, the display and its insets.
struct margins_key {
  double w = 0, h = 0, port_w = 0, port_h = 0, display_w = 0, display_h = 0;
  display_insets in;
  bool operator==(const margins_key& o) const {
    return w == o.w && h == o.h && port_w == o.port_w && port_h == o.port_h && display_w == o.display_w &&
           display_h == o.display_h && in.left == o.in.left && in.top == o.in.top && in.right == o.in.right &&
           in.bottom == o.in.bottom;
  }
};

// The insets of the view's edges in scene units.
display_insets margins_of(const margins_key& k) {
  view_state v;
  v.w = k.w;
  v.h = k.h;
  v.port_w = k.port_w;
  v.port_h = k.port_h;
  const port_fit f = port_fit::of(v, k.display_w, k.display_h, k.in);
  const double port_right = f.offset_x + v.port_w * f.scale, port_bottom = f.offset_y + v.port_h * f.scale;
  // Display pixels of the port under each inset, then scene units.
  const double left = std::max(0.0, k.in.left - f.offset_x), top = std::max(0.0, k.in.top - f.offset_y);
  const double right = std::max(0.0, k.in.right - (k.display_w - port_right));
  const double bottom = std::max(0.0, k.in.bottom - (k.display_h - port_bottom));
  const double kx = v.w / (v.port_w * f.scale), ky = v.h / (v.port_h * f.scale);
  return {left * kx, top * ky, right * kx, bottom * ky};
}
}  // namespace

rect safe_view(const runtime& rt) {
  const view_state& v = rt.view();
  const margins_key key{v.w, v.h, v.port_w, v.port_h, rt.display_w(), rt.display_h(), rt.safe_insets()};
  // Several entities ask every frame, with the same view size and display: the last answer is kept.
  thread_local bool known = false;
  thread_local margins_key last_key;
  thread_local display_insets last;
  if (!known || !(key == last_key)) {
    last = margins_of(key);
    last_key = key;
    known = true;
  }
  return {v.x + last.left, v.y + last.top, v.x + v.w - last.right, v.y + v.h - last.bottom};
}

}  // namespace kingdom
