#include "data/game_data.hpp"

#include <cstdio>

#include "battle/battle_ctr.hpp"
#include "services/add_hooks.hpp"
#include "shell/safe_area.hpp"

namespace kingdom {

void game_data::on_create() {
  depth = -900;  // the status bar stands over the map and the castle screens
  res_show_ = rt().image("spr_res_show");
}

void game_data::on_draw() {
  if (rt().exists<battle_ctr>()) return;
  const rect safe = safe_view(rt());
  const double right = safe.right - 10, top = safe.top + 10;
  rt().draw().image(res_show_, 0, right, top);
  const image_info& panel = rt().info(res_show_);
  text_style style;
  style.scale = 0.5;
  style.v = valign::middle;
  style.tint = colours::white;
  style.outline = 2;  // the level stands on the map or the castle's sky: light letters ringed in ink
  char level_text[24];
  std::snprintf(level_text, sizeof level_text, "lvl:%d", level);
  style.h = halign::right;
  rt().draw().text(font::font0, right - panel.width - 8, top + panel.height / 2.0, level_text, style);
  style.h = halign::centre;
  style.tint = colours::ink;
  style.outline = 0;
  rt().draw().text(font::font0, right - panel.width / 2.0 + 12, top + panel.height / 2.0, gold[1], style);
  advert_interstitial_check(rt());
}

}  // namespace kingdom
