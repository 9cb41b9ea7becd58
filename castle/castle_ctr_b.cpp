/*
 * Sets up the build screen and closes it again. Creation works out the centred origin, places a
 * back button and one icon per dwelling from it, then gives the icons their images by race and by
 * whether the dwelling stands. Those images are chosen once, so they show the castle record as it
 * was when the screen opened.
 */
#include "castle/castle_ctr_b.hpp"

#include <iterator>
#include <string>

#include "castle/buy_build.hpp"
#include "castle/castle_bot_b.hpp"
#include "castle/castle_entry.hpp"
#include "frontend/tutorial_hooks.hpp"
#include "services/add_hooks.hpp"
#include "shell/camera.hpp"
#include "shell/view_sides.hpp"
#include "world/castle.hpp"

namespace kingdom {

namespace {
struct place {
  double x, y;
};
constexpr place icon_places[] = {
    {0, 0}, {20, 140}, {180, 140}, {340, 140}, {500, 140}, {50, 280}, {260, 280}, {470, 280},
};
// A dwelling added to the catalogue needs its icon's place here.
static_assert(std::size(icon_places) == dwelling_count + 1, "one icon place for each dwelling");
}  // namespace

// Half the surplus width goes to each side: a view 800 wide starts the area 80 in, one 640 wide at
// its own edge.
double build_screen_m(const runtime& rt) {
  return rt.view().x + (rt.view().w - 640) / 2;
}
double build_screen_n(const runtime& rt) {
  return rt.view().y + (rt.view().h - 480) / 2;
}

void castle_ctr_b::on_create() {
  depth = build_depth::castle_ctr_b;
  stop_camera_glide(rt());
  cover_ = rt().image("spr_pixel");
  m = build_screen_m(rt());
  n = build_screen_n(rt());
  advert_banner_top(rt());
  const castle* home = rt().find<castle>();
  const castle_stats* stats = rt().find<castle_stats>();
  local_castle_race = home ? home->castle_race : 1;
  const bool known_race = local_castle_race >= 1 && local_castle_race <= castle_race_count;
  // An unknown race reads row 0, which the catalogue fills with no_image, so the screen opens
  // without a backdrop or icon pictures instead of indexing past the tables.
  const auto race = static_cast<std::size_t>(known_race ? local_castle_race : 0);
  bcg_castle = stats->castle_bcg[race];
  sides_ = sides_of(rt(), bcg_castle);
  rt().create<castle_bot_b>(m + castle_bot_b::place_x, n + castle_bot_b::place_y);
  for (dwelling_id d : all_dwellings()) {
    const place& at = icon_places[static_cast<std::size_t>(d.value)];
    buy_build& b = rt().create<buy_build>(m + at.x, n + at.y);
    b.nb = d;
    icon[d] = b.ref();
  }
  for (dwelling_id d : all_dwellings()) {
    const image_id plain = stats->build_buy[race][d];
    if (plain == no_image) continue;
    // The built variant is found by name, "a" becoming "a_ok"; where the lookup gives no_image, a
    // standing dwelling keeps its plain picture.
    const image_id built = rt().lookup_image(rt().info(plain).name + "_ok");
    if (buy_build* b = rt().get<buy_build>(icon[d]))
      b->image.index = home && home->building[d] > 0 && built != no_image ? built : plain;
  }
  tutorial_build_screen_opened(rt());
}

void castle_ctr_b::on_draw() {
  const view_state& v = rt().view();
  draw_list& d = rt().draw();
  d.stretched(cover_, 0, v.x, v.y, v.w, v.h, colours::black, 1);
  // The backdrop, and beside the view its sides, darkened to a quarter of their brightness.
  const colour darkened{64, 64, 64};
  draw_view_sides(rt(), sides_, n, darkened);
  if (bcg_castle != no_image) d.image(bcg_castle, 0, m, n, 1, 1, 0, darkened, 1);
}

// An open panel and its buy button are not removed here; buy_button destroys both before calling
// this.
void leave_build_screen(runtime& rt) {
  rt.destroy_all<castle_ctr_b>();
  open_castle_view(rt);
  rt.destroy_all<buy_build>();
  rt.destroy_all<castle_bot_b>();
}

}  // namespace kingdom
