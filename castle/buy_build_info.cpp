#include "castle/buy_build_info.hpp"

#include "castle/castle_ctr_b.hpp"
#include "castle/stat_block.hpp"
#include "data/battle_stats.hpp"
#include "data/castle_stats.hpp"
#include "shell/reading_size.hpp"
#include "shell/view_sides.hpp"
#include "world/castle.hpp"

namespace kingdom {

namespace {
constexpr double icon_x = 24, icon_y = 104;
constexpr double unit_x = 340, unit_y = 200;
// The stat block's foot and its values' column stay where they stand at the laid-out size, so that a block
// grown on a small phone rises and widens toward the free room beside the unit's name, rather than into the
// price below it or past the view's right edge.
constexpr double stats_x = 420, stats_y = 120;
// The price stands under the unit, clear of the icon drawn twice its size on the left; its figure stands a
// line of the label below it.
constexpr double cost_x = 345, cost_y = 318, cost_line = 26;
}  // namespace

void buy_build_info::on_create() {
  depth = build_depth::buy_build_info;
  // The veil is the panel's own image scaled over the view from the panel's place, the view's corner, so
  // that it also stops the front-most checks of everything under it.
  image.index = rt().image("spr_pixel_wh");
  image.speed = 0;
  const image_info& veil = rt().info(image.index);
  image.xscale = rt().view().w / veil.width;
  image.yscale = rt().view().h / veil.height;
}

void buy_build_info::on_draw() {
  m = build_screen_m(rt());
  n = build_screen_n(rt());
  const view_state& v = rt().view();
  draw_list& d = rt().draw();
  d.stretched(image.index, 0, v.x, v.y, v.w, v.h, colours::white, 0.8);
  veil_view_sides(rt(), image.index, colours::white, 0.8);
  if (building_sprite != no_image) d.image(building_sprite, 0, m + icon_x, n + icon_y, 2, 2);

  const castle* home = rt().find<castle>();
  const castle_stats* stats = rt().find<castle_stats>();
  const battle_stats* units = rt().find<battle_stats>();
  if (!home || !stats || !units) return;
  const int race = home->castle_race;
  if (race < 1 || race > castle_race_count) return;
  const int unit = dwelling_unit(*stats, race, nb);
  if (valid_unit_id(unit)) {
    const image_id sprite = units->army_sprite(unit);
    d.image(sprite, 0, m + unit_x, n + unit_y, 1.5, 1.5);
    text_style name;
    name.h = halign::centre;
    name.v = valign::bottom;
    name.scale = stat_block::scale_for(font::font1, stat_block::normal_size * 1.2 * reading_growth(rt()));
    name.tint = colours::ink;
    d.text(font::font1, m + unit_x, n + unit_y - rt().info(sprite).origin_y * 1.5, unit_row(unit).army_name,
           name);
    const double grow = reading_growth(rt());
    const stat_block& block = stat_block::information;
    const double left = stats_x - block.value_offset * (grow - 1);
    const double top = stats_y + block.height(1) - block.height(grow);
    draw_stat_block(d, unit_row(unit), m + left, n + top, block, grow);
  }
  text_style cost;
  cost.h = halign::centre;
  cost.scale = stat_block::scale_for(font::font1, stat_block::normal_size * reading_growth(rt()));
  cost.tint = colours::ink;
  d.text(font::font1, m + cost_x, n + cost_y, "building cost:", cost);
  cost.scale = stat_block::scale_for(font::font0, stat_block::normal_size * 1.5 * reading_growth(rt()));
  cost.tint = colours::dark_blue;
  d.text(font::font0, m + cost_x, n + cost_y + cost_line * reading_growth(rt()),
         build_price(*stats, race, nb), cost);
}

}  // namespace kingdom
