/*
 * Draws into the bars beside the view, placing everything in scene units, and finds a backdrop's
 * side art by its name.
 */
#include "shell/view_sides.hpp"

#include <string>

namespace kingdom {

void draw_view_sides(runtime& rt, image_id sides, double top, colour tint) {
  if (sides == no_image) return;
  const view_state& v = rt.view();
  draw_list& d = rt.draw();
  // Shifted left by the image's own width, so that its right edge meets the view's left edge.
  d.beside_view(sides, 0, v.x - rt.info(sides).width, top, tint);
  d.beside_view(sides, 1, v.x + v.w, top, tint);
}

void veil_view_sides(runtime& rt, image_id veil, colour tint, double alpha) {
  const view_state& v = rt.view();
  const port_fit fit = rt.fit();
  const double left = fit.scene_x(v, 0), right = fit.scene_x(v, rt.display_w());
  // When the display's left edge is not left of the view there is no bar to dim, and the left
  // width below would be zero or negative.
  if (left >= v.x) return;
  draw_list& d = rt.draw();
  d.stretched_beside_view(veil, 0, left, v.y, v.x - left, v.h, tint, alpha);
  d.stretched_beside_view(veil, 0, v.x + v.w, v.y, right - v.x - v.w, v.h, tint, alpha);
}

image_id sides_of(const runtime& rt, image_id backdrop) {
  if (backdrop == no_image) return no_image;
  return rt.lookup_image(std::string(rt.info(backdrop).name) + "_side");
}

}  // namespace kingdom
