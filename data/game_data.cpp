#include "data/game_data.hpp"

#include <cstdio>

#include "battle/battle_ctr.hpp"
#include "services/add_hooks.hpp"
#include "shell/reading_size.hpp"
#include "shell/safe_area.hpp"

namespace kingdom {

long long game_data::gold_after_prize(long long gold, long long prize) {
  return prize >= most_gold - gold ? most_gold : gold + prize;
}

void game_data::on_create() {
  depth = -1001;  // the status bar stands over the map, the castle screens and the tutorial's band on them
  res_show_ = rt().image("spr_res_show");
}

namespace {
// The panel is drawn larger than its art, so that its plate holds the gold at the size a player reads.
constexpr double panel_scale = 1.4;
constexpr double level_gap = 8;
// The widest level the bar makes room for, in font0's ems: "lvl:" and three digits.
constexpr double level_width = 4.0;
}  // namespace

// The panel's right edge, near the safe area's top-right corner.
double game_data::status_bar_right() const {
  return safe_view(rt()).right - 10;
}

double game_data::status_bar_top() const {
  return safe_view(rt()).top + 10;
}

double game_data::status_bar_bottom() const {
  return status_bar_top() + rt().info(res_show_).height * panel_scale * reading_unit(rt());
}

double game_data::status_bar_left() const {
  const double u = reading_unit(rt());
  return status_bar_right() - (rt().info(res_show_).width * panel_scale + level_gap) * u -
         level_width * reading_pixels * u;
}

void game_data::on_draw() {
  if (rt().exists<battle_ctr>()) return;
  const double u = reading_unit(rt());
  const double right = status_bar_right(), top = status_bar_top();
  const double scale = panel_scale * u;
  rt().draw().image(res_show_, 0, right, top, scale, scale);
  const image_info& panel = rt().info(res_show_);
  const double middle = top + panel.height * scale / 2.0;
  text_style style;
  style.scale = reading_scale(font::font0, rt());
  style.v = valign::middle;
  style.tint = colours::white;
  style.outline = 3 * u;  // the level stands on the map or the castle's sky: light letters ringed in ink
  char level_text[24];
  std::snprintf(level_text, sizeof level_text, "lvl:%d", level);
  style.h = halign::right;
  rt().draw().text(font::font0, right - (panel.width * panel_scale + level_gap) * u, middle, level_text,
                   style);
  // On the parchment plate, right of the coin.
  style.h = halign::centre;
  style.tint = colours::ink;
  style.outline = 0;
  rt().draw().text(font::font0, right - 75 * scale, middle, gold[1], style);
  advert_interstitial_check(rt());
}

}  // namespace kingdom
