/*
 * Lays out the castle view as its controller is created, and restores the display view when that
 * controller is destroyed. Creation takes the controller's own position as the origin and places
 * the strip, the main building and the standing dwellings from it, using the catalogue's offsets.
 * From then on the controller itself draws only the backdrop and its sides.
 */
#include "castle/castle_ctr.hpp"

#include "castle/building.hpp"
#include "castle/castle_bot.hpp"
#include "data/castle_stats.hpp"
#include "frontend/tutorial_hooks.hpp"
#include "services/add_hooks.hpp"
#include "shell/camera.hpp"
#include "shell/view_modes.hpp"
#include "shell/view_sides.hpp"
#include "world/castle.hpp"

namespace kingdom {

void castle_ctr::on_create() {
  depth = castle_depth::castle_ctr;
  stop_camera_glide(rt());
  const castle_stats* stats = rt().find<castle_stats>();
  local_castle_race = 1;
  const auto race = static_cast<std::size_t>(local_castle_race);
  bcg_castle = stats->castle_bcg[race];
  sides = sides_of(rt(), bcg_castle);
  advert_remove_banner(rt());
  m = x;
  n = y;
  // The strip is 120 high, so its foot meets the backdrop's: a backdrop 480 high puts it at n +
  // 360.
  rt().create<castle_bot>(m, n + rt().info(bcg_castle).height - 120);
  building& main = rt().create<building>(m + stats->build_pos_m[race][main_building],
                                         n + stats->build_pos_n[race][main_building]);
  main.image.index = stats->main_build[race];
  main.nb = main_building;
  const castle* home = rt().find<castle>();
  for (dwelling_id d : all_dwellings()) {
    const auto i = static_cast<std::size_t>(d.value);
    // Without a castle record only the main building is made.
    if (!home || home->building[d] <= 0) continue;
    building& dwelling =
        rt().create<building>(m + stats->build_pos_m[race][i], n + stats->build_pos_n[race][i]);
    dwelling.image.index = stats->build_[race][d];
    dwelling.nb = d.value;
    dwelling.m = m;
    dwelling.n = n;
  }
  tutorial_castle_view_opened(rt());
}

void castle_ctr::on_draw() {
  const view_state& v = rt().view();
  draw_view_sides(rt(), sides, v.y);
  rt().draw().image(bcg_castle, 0, v.x, v.y);
}

void castle_ctr::on_destroy() {
  switch_to_display_view(rt());
  tutorial_castle_view_closed(rt());
}

}  // namespace kingdom
