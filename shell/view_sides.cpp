#include "shell/view_sides.hpp"

#include <string>

namespace kingdom {

namespace {
// The band under the view is quieter than the bars: the eye stays on the view, and nothing there reads as
// a target above the home bar.
colour quieter(colour c) {
  constexpr int share = 5, of = 8;
  return {static_cast<unsigned char>(c.r * share / of), static_cast<unsigned char>(c.g * share / of),
          static_cast<unsigned char>(c.b * share / of)};
}
}  // namespace

void draw_view_sides(runtime& rt, image_id sides, double top, colour tint) {
  if (sides == no_image) return;
  const view_state& v = rt.view();
  draw_list& d = rt.draw();
  const image_info& art = rt.info(sides);
  d.beside_view(sides, 0, v.x - art.width, top, tint);
  d.beside_view(sides, 1, v.x + v.w, top, tint);
  // Under the view, when the art reaches its bottom edge: the same art mirrored about that edge, side by
  // side across the display's width, so that the band continues what stands above it. The sides hold no
  // control, whereas the screen's own art across the view may (the army strip's cells).
  const double bottom = v.y + v.h;
  const double band_bottom = rt.fit().scene_y(v, rt.display_h());
  if (band_bottom <= bottom + 1e-6 || top + art.height < bottom - 1e-6) return;
  // Drawn at y with a top-left origin and mirrored, the art spans from y minus its height to y.
  const double mirror_y = 2 * bottom - top;
  const double right = rt.fit().scene_x(v, rt.display_w());
  // Every other copy mirrored across too, so that neighbours meet on the same column of the art.
  bool across = false;
  for (double x = v.x - art.width; x < right; x += art.width, across = !across)
    d.beside_view(sides, x < v.x + v.w / 2 ? 0 : 1, across ? x + art.width : x, mirror_y, across ? -1 : 1, -1,
                  quieter(tint));
}

void veil_view_sides(runtime& rt, image_id veil, colour tint, double alpha) {
  const view_state& v = rt.view();
  const port_fit fit = rt.fit();
  const double left = fit.scene_x(v, 0), right = fit.scene_x(v, rt.display_w());
  const double top = fit.scene_y(v, 0), bottom = fit.scene_y(v, rt.display_h());
  draw_list& d = rt.draw();
  if (left < v.x) {
    d.stretched_beside_view(veil, 0, left, top, v.x - left, bottom - top, tint, alpha);
    d.stretched_beside_view(veil, 0, v.x + v.w, top, right - v.x - v.w, bottom - top, tint, alpha);
  }
  if (top < v.y) d.stretched_beside_view(veil, 0, v.x, top, v.w, v.y - top, tint, alpha);
  if (bottom > v.y + v.h)
    d.stretched_beside_view(veil, 0, v.x, v.y + v.h, v.w, bottom - v.y - v.h, tint, alpha);
}

image_id sides_of(const runtime& rt, image_id backdrop) {
  if (backdrop == no_image) return no_image;
  return rt.lookup_image(std::string(rt.info(backdrop).name) + "_side");
}

}  // namespace kingdom
