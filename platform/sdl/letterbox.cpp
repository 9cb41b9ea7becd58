#include "platform/sdl/letterbox.hpp"

#include <algorithm>
#include <cmath>

namespace kingdom {

letterbox letterbox::fit(double display_w, double display_h, int window_w, int window_h) {
  letterbox box;
  if (window_w <= 0 || window_h <= 0 || display_w <= 0 || display_h <= 0) return box;
  box.scale = std::min(window_w / display_w, window_h / display_h);
  // Whole pixels, so that a window of the display's own size paints it 1:1.
  box.left = std::floor((window_w - display_w * box.scale) / 2);
  box.top = std::floor((window_h - display_h * box.scale) / 2);
  return box;
}

letterbox::point letterbox::on_display(double share_x, double share_y, int window_w, int window_h) const {
  return {(share_x * window_w - left) / scale, (share_y * window_h - top) / scale};
}

}  // namespace kingdom
