#include "platform/runtime/view_culling.hpp"

#include <algorithm>
#include <cmath>

namespace kingdom {

bool may_show(const draw_command& c, const image_registry& images, const view_state& v) {
  rect box;
  switch (c.what) {
    case draw_command::type::text:
      return true;
    case draw_command::type::image: {
      if (c.image < 0) return false;
      const image_info& info = images.info(c.image);
      const double reach = (std::fabs(info.width) + std::fabs(info.height) + std::fabs(info.origin_x) +
                            std::fabs(info.origin_y)) *
                           std::max(std::fabs(c.xscale), std::fabs(c.yscale));
      box = {c.x - reach, c.y - reach, c.x + reach, c.y + reach};
      break;
    }
    case draw_command::type::stretched:
      box = {std::min(c.x, c.x + c.xscale), std::min(c.y, c.y + c.yscale), std::max(c.x, c.x + c.xscale),
             std::max(c.y, c.y + c.yscale)};
      break;
    case draw_command::type::bar:
      box = {std::min(c.x, c.x2), std::min(c.y, c.y2), std::max(c.x, c.x2), std::max(c.y, c.y2)};
      break;
  }
  return box.right >= v.x && box.left <= v.x + v.w && box.bottom >= v.y && box.top <= v.y + v.h;
}

}  // namespace kingdom
