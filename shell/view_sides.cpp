#include "shell/view_sides.hpp"

#include <string>

namespace kingdom {

void draw_view_sides(runtime& rt, image_id sides, double top, colour tint) {
  if (sides == no_image) return;
  const view_state& v = rt.view();
  draw_list& d = rt.draw();
  d.beside_view(sides, 0, v.x - rt.info(sides).width, top, tint);
  d.beside_view(sides, 1, v.x + v.w, top, tint);
}

image_id sides_of(const runtime& rt, image_id backdrop) {
  if (backdrop == no_image) return no_image;
  return rt.lookup_image(std::string(rt.info(backdrop).name) + "_side");
}

}  // namespace kingdom
