/*
 * Decides which draw commands can reach the display. `may_show` takes the box that `reach_of`
 * measures for a command and tests it against the scene area on show: the view, or for a command
 * beside the view the whole display mapped back into scene units. `drawn_origin` gives the box of
 * an unturned image its corner. Nothing is kept between calls.
 */
#include "platform/runtime/view_culling.hpp"

#include <algorithm>
#include <cmath>

namespace kingdom {

// With width 10, origin 3 and scale -2 the origin lies (10 - 3) * 2 = 14 units from the drawn left
// edge.
image_offset drawn_origin(const image_info& info, double xscale, double yscale) {
  return {(xscale < 0 ? info.width - info.origin_x : info.origin_x) * std::fabs(xscale),
          (yscale < 0 ? info.height - info.origin_y : info.origin_y) * std::fabs(yscale)};
}

rect reach_of(const draw_command& c, const image_registry& images) {
  switch (c.what) {
    case draw_command::type::image: {
      if (c.image < 0) return {c.x, c.y, c.x, c.y};
      const image_info& info = images.info(c.image);
      if (c.angle == 0) {
        // Exactly where the painter puts it.
        const double w = info.width * std::fabs(c.xscale), h = info.height * std::fabs(c.yscale);
        const image_offset o = drawn_origin(info, c.xscale, c.yscale);
        return {c.x - o.x, c.y - o.y, c.x - o.x + w, c.y - o.y + h};
      }
      // The farthest corner from the origin, which the image turns about.
      const double reach =
          std::hypot(std::max(std::fabs(info.origin_x), std::fabs(info.width - info.origin_x)),
                     std::max(std::fabs(info.origin_y), std::fabs(info.height - info.origin_y))) *
          std::max(std::fabs(c.xscale), std::fabs(c.yscale));
      // Taking the larger scale for both axes may make this box too big, but never too small.
      return {c.x - reach, c.y - reach, c.x + reach, c.y + reach};
    }
    case draw_command::type::stretched:
      return {std::min(c.x, c.x + c.xscale), std::min(c.y, c.y + c.yscale), std::max(c.x, c.x + c.xscale),
              std::max(c.y, c.y + c.yscale)};
    case draw_command::type::bar:
      return {std::min(c.x, c.x2), std::min(c.y, c.y2), std::max(c.x, c.x2), std::max(c.y, c.y2)};
    case draw_command::type::text:
      break;
  }
  return {c.x, c.y, c.x, c.y};
}

bool may_show(const draw_command& c, const image_registry& images, const view_state& v, double display_w,
              double display_h, const display_insets& safe) {
  if (c.what == draw_command::type::text) return true;
  if (c.what == draw_command::type::image && c.image < 0) return false;
  rect shown{v.x, v.y, v.x + v.w, v.y + v.h};
  if (c.beside_view) {
    const port_fit fit = port_fit::of(v, display_w, display_h, safe);
    shown = {fit.scene_x(v, 0), fit.scene_y(v, 0), fit.scene_x(v, display_w), fit.scene_y(v, display_h)};
  }
  const rect box = reach_of(c, images);
  // Edges that only touch count as showing, so a box of no size on the border still passes.
  return box.right >= shown.left && box.left <= shown.right && box.bottom >= shown.top &&
         box.top <= shown.bottom;
}

}  // namespace kingdom
