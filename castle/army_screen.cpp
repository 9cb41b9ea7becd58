#include "castle/army_screen.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "castle/army_lable_c.hpp"
#include "castle/castle_bot.hpp"
#include "castle/castle_ctr.hpp"
#include "castle/stat_block.hpp"
#include "data/battle_stats.hpp"
#include "data/castle_stats.hpp"
#include "data/game_data.hpp"
#include "frontend/tutorial_hooks.hpp"
#include "shell/message.hpp"
#include "shell/reading_size.hpp"
#include "shell/view_sides.hpp"
#include "world/castle.hpp"

namespace kingdom {

namespace {
// The panel's hit areas relative to its origin; every bound is strict.
struct area {
  double left, right, top, bottom;

  bool holds(double px, double py) const { return px > left && px < right && py > top && py < bottom; }
  double centre_x() const { return (left + right) / 2; }
  double centre_y() const { return (top + bottom) / 2; }
  // Grown about its centre to at least `floor` each way: a finger's target.
  area widened(double floor) const {
    // With a floor of 80, the 60 by 60 close area becomes 450 to 530 across and 270 to 350 down. A
    // side already longer than the floor keeps its length.
    const double half_w = std::max(right - left, floor) / 2, half_h = std::max(bottom - top, floor) / 2;
    return {centre_x() - half_w, centre_x() + half_w, centre_y() - half_h, centre_y() + half_h};
  }
};
constexpr area close_area{460, 520, 280, 340};
constexpr area next_area{170, 220, 105, 155};
constexpr area previous_area{170, 220, 185, 235};
constexpr area buy_area{285, 355, 240, 310};

// The card the panel is written on: wide enough on the right for the longest values of the stat block, a
// damage of two two-digit figures, also where a small phone grows them by a tenth and more.
constexpr area card{150, 530, 40, 320};
constexpr double unit_x = 285, unit_y = 185;
constexpr double stats_x = 366, stats_y = 112;
// The unit's name heads the card, above the image and between the arrows and the stat block, low enough
// to stand clear of the tutorial's band over the view's top fifth.
constexpr double name_bottom = 130;
}  // namespace

void army_screen::on_create() {
  depth = castle_depth::army_screen;
  army_to_buy = 0;
  z = 0;
  dim_ = rt().image("spr_army_screen");
  card_ = rt().image("spr_pixel_wh");
  ok_button_ = rt().image("spr_ok_button");
  arrow_ = rt().image("spr_arrow");
  build_ = rt().image("spr_build");
  tutorial_recruitment_opened(rt());
}

std::array<rect, 4> army_screen::touch_areas() const {
  const double floor = rt().scene_length_of_dp(runtime::touch_floor_dp);
  std::array<rect, 4> out;
  // The order is part of the result: close, next, previous, buy. The rectangles may overlap, since
  // only on_step decides between them.
  const area plain[] = {close_area, next_area, previous_area, buy_area};
  for (std::size_t i = 0; i < out.size(); ++i) {
    const area a = plain[i].widened(floor);
    out[i] = {m + a.left, n + a.top, m + a.right, n + a.bottom};
  }
  return out;
}

void army_screen::on_step() {
  // The panel tests the press itself, anywhere on the screen, with no front-most check.
  if (!pointer_pressed()) return;
  const double px = rt().pointer_x() - m, py = rt().pointer_y() - n;
  // Each area takes touches over a finger's floor at least; where two would meet, the nearer centre wins.
  const double floor = rt().scene_length_of_dp(runtime::touch_floor_dp);
  enum class control { none, close, next, previous, buy };
  const std::pair<control, area> controls[] = {{control::close, close_area},
                                               {control::next, next_area},
                                               {control::previous, previous_area},
                                               {control::buy, buy_area}};
  control pressed = control::none;
  // This 0 is never compared, because the first area that holds the point is taken outright.
  double nearest = 0;
  for (const auto& [which, plain] : controls) {
    const area a = plain.widened(floor);
    if (!a.holds(px, py)) continue;
    // The arrows' centres stand 80 apart, so a floor above 80 makes their areas overlap. A press
    // 30 from one centre and 50 from the other then goes to the first; at equal distances the
    // earlier entry in the list stays.
    const double d = std::hypot(a.centre_x() - px, a.centre_y() - py);
    if (pressed == control::none || d < nearest) {
      pressed = which;
      nearest = d;
    }
  }
  switch (pressed) {
    case control::close:
      rt().destroy(*this);
      break;
    case control::next:
      step_dwelling(+1);
      break;
    case control::previous:
      step_dwelling(-1);
      break;
    case control::buy:
      buy();
      break;
    case control::none:
      break;
  }
}

void army_screen::step_dwelling(int direction) {
  const castle* home = rt().find<castle>();
  if (!home) return;
  // Ends at the latest on the dwelling that opened the panel, which is built.
  for (int tries = 0; tries < dwelling_count; ++tries) {
    nb = dwelling_id{(nb.value - 1 + direction + dwelling_count) % dwelling_count + 1};
    if (home->building[nb] != 0) return;
  }
}

void army_screen::buy() {
  runtime& r = rt();
  castle* home = r.find<castle>();
  game_data* player = r.find<game_data>();
  const castle_stats* stats = r.find<castle_stats>();
  if (!home || !player || !stats) return;
  // The price is always race 1's: the castle view reads the catalogue with race 1.
  const int unit = dwelling_unit(*stats, 1, nb);
  const long long price = unit_row(unit).army_cost;
  if (player->gold[1] < price) {
    show_toast(r, "spr_no_money");
    r.destroy(*this);
    return;
  }
  tutorial_stack_paid(r);
  army_to_buy = 100;
  for (int s = 1; s <= slot_count; ++s) {
    const auto k = static_cast<std::size_t>(s);
    if (home->castle_slot_army_amount[k] != 0) continue;
    player->gold[1] -= price;
    home->castle_slot_army_amount[k] = army_to_buy;
    home->castle_slot_army_id[k] = home->army_id[nb];
    if (const castle_bot* strip = r.find<castle_bot>())
      make_army_lable(r, strip->x + castle_bot::cell_w * (s - 1), strip->y, home->castle_slot_army_id[k], s,
                      army_to_buy);
    army_to_buy = 0;
    r.destroy(*this);
    return;
  }
  army_to_buy = 0;
  show_toast(r, "spr_no_place");
  r.destroy(*this);
}

void army_screen::on_draw() {
  z += 0.3;
  const view_state& v = rt().view();
  draw_list& d = rt().draw();
  d.stretched(dim_, 0, v.x, v.y, v.w, v.h, colours::white, 0.5);
  veil_view_sides(rt(), dim_, colours::white, 0.5);
  d.stretched(card_, 0, m + card.left, n + card.top, card.right - card.left, card.bottom - card.top,
              colours::white, 0.6);
  d.image(ok_button_, 0, m + close_area.centre_x(), n + close_area.centre_y());
  d.image(arrow_, 0, m + next_area.centre_x(), n + next_area.centre_y(), 1, 1, 90);
  d.image(arrow_, 0, m + previous_area.centre_x(), n + previous_area.centre_y(), 1, 1, 270);
  d.image(build_, 0, m + buy_area.centre_x(), n + buy_area.centre_y());

  const castle* home = rt().find<castle>();
  const castle_stats* stats = rt().find<castle_stats>();
  const battle_stats* units = rt().find<battle_stats>();
  if (!home || !stats || !units) return;
  const int unit = dwelling_unit(*stats, home->castle_race, nb);
  if (!valid_unit_id(unit)) return;
  const image_id sprite = units->army_sprite(unit);
  const int frames = rt().info(sprite).frames;
  d.image(sprite, static_cast<int>(std::lround(z)) % frames, m + unit_x, n + unit_y);
  text_style name;
  name.h = halign::centre;
  name.v = valign::bottom;
  name.scale = stat_block::scale_for(font::font1, stat_block::normal_size * 1.2 * reading_growth(rt()));
  name.tint = colours::ink;
  d.text(font::font1, m + unit_x, n + name_bottom, unit_row(unit).army_name, name);
  draw_stat_block(d, unit_row(unit), m + stats_x, n + stats_y, stat_block::recruitment, reading_growth(rt()));
}

}  // namespace kingdom
