#include "frontend/tutorial.hpp"

#include <algorithm>

#include "battle/battle_ctr.hpp"
#include "battle/battle_end.hpp"
#include "castle/army_screen.hpp"
#include "castle/buy_button.hpp"
#include "castle/castle_ctr.hpp"
#include "castle/castle_ctr_b.hpp"
#include "data/game_data.hpp"
#include "services/add_hooks.hpp"
#include "shell/reading_size.hpp"
#include "shell/safe_area.hpp"

namespace kingdom {

namespace {
constexpr std::int64_t first_hint_ms = 2400;
constexpr std::int64_t hint_hidden_after_tap_ms = 1000;
constexpr std::int64_t auto_step_ms = 1000;
constexpr double advisor_scale = 1.1;
}  // namespace

void tutorial::on_create() {
  persistent = true;
  depth = -1000;  // over the castle screens, the battle and the status bar
  image.index = rt().image("spr_tutorial");
  tap_ = rt().image("spr_tap");
  pixel_ = rt().image("spr_pixel_wh");
  pointer_handlers = handles::release;
  advert_remove_banner(rt());

  image.xscale = image.yscale = advisor_scale;
  const std::int64_t now = rt().now_ms();
  timer = now + first_hint_ms;
  timer2 = now;
  alph = 1;
  i = 0;

  txt = {"Your Majesty....",
         "we dont have much time....",
         "Kingdom needs you...",
         "GATHER ARMY",
         "click on castle",
         "we need to rebuild our city first (click on castle icon)",
         "build the village to recrut peasants",
         "build it: press buy button",
         "now recruit your first unit",
         "buy one",
         "Great # Now time to move unit from castle to army. Mark army in castle",
         "And move it to hero. Do it for other units as well",
         "And move it to hero. Do it for other units as well",
         "And move it to hero. Do it for other units as well",
         "And move it to hero. Do it for other units as well",
         "And move it to hero. Do it for other units as well",
         "And move it to hero. Do it for other units as well",
         "And move it to hero. Do it for other units as well",
         "Exit to the map",
         "Perfect. Time for work. Level up and Attack those rebels !",
         "",
         "My master... Now you know it all. Revange will be yours !"};
  // Taken from the menu's view: the tutorial is made just before the world scene starts.
  for (int step = 0; step <= 3; ++step) hint_from_view(step);
  // Step 4 points at the castle on the map; 6 to 17 at the army strip and the build screen (garrison row
  // y 385 or 388, hero row y 438); 19 at the first neutral party; 20 is placed by the battle. Steps 5 and
  // 18, the strip's doors, are pointed by the castle view as it opens.
  constexpr std::array<double, 17> rest_x{200, 0,   73,  320, 190, 320, 30,  36, 200,
                                          200, 360, 360, 520, 520, 0,   508, 0};
  constexpr std::array<double, 17> rest_y{150, 0,   208, 430, 311, 270, 385, 438, 385,
                                          438, 388, 438, 388, 438, 0,   231, 0};
  for (std::size_t k = 0; k < rest_x.size(); ++k) {
    tap_x[k + 4] = rest_x[k];
    tap_y[k + 4] = rest_y[k];
  }
}

void tutorial::hint_from_view(int step) {
  // Over the advisor, who stands in the safe area's bottom-right corner.
  const rect safe = safe_view(rt());
  tap_x[static_cast<std::size_t>(step)] = safe.right - 110;
  tap_y[static_cast<std::size_t>(step)] = safe.bottom - 90;
}

void tutorial::on_step() {
  if (!rt().exists<castle_ctr>() && !rt().exists<castle_ctr_b>() && !rt().exists<battle_ctr>()) {
    const rect safe = safe_view(rt());
    x = safe.right;
    y = safe.bottom;
  }
  alph -= 0.02;
  if (alph <= 0.5) alph = 1;
  // The demonstration of moving stacks runs through its hints by itself, on any screen, up to step 18.
  const std::int64_t now = rt().now_ms();
  if (i > 10 && i < 18 && timer2 < now) {
    ++i;
    timer2 = now + auto_step_ms;
  }
}

void tutorial::on_release() {
  if (i < 4) {
    ++i;
    if (i < 3) hint_from_view(i);
  }
  timer = rt().now_ms() + hint_hidden_after_tap_ms;
}

void tutorial::on_destroy() {
  advert_banner_bottom(rt());
  analytics_tutorial_end(rt());
}

tutorial::band tutorial::showing() const {
  if (rt().exists<castle_ctr>() || rt().exists<castle_ctr_b>()) return band::top;
  const bool battle = rt().exists<battle_ctr>();
  if (!battle && (i < 5 || i > 18)) return band::bottom;
  return battle ? band::battle : band::none;
}

tutorial::hint_place tutorial::place_of_hint(int step) {
  if (step <= 4 || step == 19) return hint_place::map;
  if (step == 6) return hint_place::build_screen;
  if (step == 7) return hint_place::buy_button;
  if (step == 9) return hint_place::recruitment_panel;
  if (step == 20) return hint_place::battle;
  return hint_place::castle_view;  // the strip's build area, the first dwelling and the strip's cells
}

bool tutorial::hint_on_screen() const {
  const bool castle_view = rt().exists<castle_ctr>(), build_screen = rt().exists<castle_ctr_b>();
  const bool battle = rt().exists<battle_ctr>();
  switch (place_of_hint(i)) {
    case hint_place::map:
      return !castle_view && !build_screen && !battle;
    case hint_place::castle_view:
      return castle_view;
    case hint_place::recruitment_panel:
      return castle_view && rt().exists<army_screen>();
    case hint_place::build_screen:
      return build_screen;
    case hint_place::buy_button:
      return build_screen && rt().exists<buy_button>();
    case hint_place::battle:
      return battle;
  }
  return false;
}

void tutorial::draw_text(int step, double tx, double ty, double wrap, double line_spacing) const {
  text_style style;
  style.h = halign::centre;
  style.v = valign::middle;
  style.scale = reading_scale(font::font1, rt());
  style.line_spacing = line_spacing;
  style.wrap_width = wrap / style.scale;
  style.tint = colours::dark_blue;
  rt().draw().text(font::font1, tx, ty, txt[static_cast<std::size_t>(step)], style);
}

void tutorial::on_draw() {
  const view_state& v = rt().view();
  draw_list& d = rt().draw();
  const double centre_x = v.x + v.w / 2;
  const bool hint_due = rt().now_ms() > timer && hint_on_screen();
  const auto step = static_cast<std::size_t>(i);
  switch (showing()) {
    case band::top: {
      // Mirrored and smaller at the left edge, a fifth of the way down, so it stays clear of the strip. A
      // banner at the top (the build screen's) keeps its place: the band, the advisor and the words stand
      // under it.
      const rect ad = advert_banner_in_view(rt());
      const double band_h = 0.2 * v.h;
      const double top = ad.overlaps({v.x, v.y, v.x + v.w, v.y + band_h}) ? ad.bottom : v.y;
      x = v.x;
      y = top + band_h;
      image.xscale = -0.7;
      image.yscale = 0.7;
      d.stretched(pixel_, 0, v.x, top, v.w, band_h, colours::white, 0.9);
      {
        // The words keep between the advisor and the status bar, which stands over the band: the gold the
        // advisor asks the player to spend stays in sight. Four lines fit the band.
        const double left = v.x + rt().info(image.index).width * 0.7 + 8;
        const game_data* status = rt().find<game_data>();
        const double right = status ? status->status_bar_left() - 8 : v.x + v.w - 8;
        draw_text(i, (left + right) / 2, top + band_h / 2, right - left, 40);
      }
      draw_self();
      if (hint_due) d.image(tap_, 0, v.x + tap_x[step], v.y + tap_y[step], 2, 2, 0, colours::white, alph);
      break;
    }
    case band::bottom: {
      d.stretched(pixel_, 0, v.x, v.y + 0.8 * v.h, v.w, 0.2 * v.h, colours::white, 0.6);
      // Lines as long as ever, 560 pixels of a 720-pixel display; where a bottom banner reaches into the
      // band from the left, the words keep their right edge and start right of it.
      const double wrap = 560 * reading_unit(rt());
      const rect ad = advert_banner_in_view(rt());
      const double right = centre_x + wrap / 2;
      double left = centre_x - wrap / 2;
      if (ad.overlaps({v.x, v.y + 0.8 * v.h, v.x + v.w, v.y + v.h})) left = std::max(left, ad.right + 8);
      draw_text(i, (left + right) / 2, v.y + 0.9 * v.h, right - left, 50);
      draw_self();
      if (hint_due) d.image(tap_, 0, tap_x[step], tap_y[step], 3, 3, 0, colours::white, alph);
      break;
    }
    case band::battle:
      if (!rt().exists<battle_end>()) {
        // No text and no advisor over the fight: only the hint, at once.
        if (hint_on_screen()) d.image(tap_, 0, tap_x[step], tap_y[step], 1.5, 1.5, 0, colours::white, alph);
        break;
      }
      d.image(tap_, 0, centre_x, v.y + v.h / 2, 1.5, 1.5, 0, colours::white, alph);
      // The band runs past the bottom edge.
      d.stretched(pixel_, 0, v.x, v.y + 0.84 * v.h, v.w, 0.2 * v.h, colours::white, 0.6);
      x = v.x + v.w;
      y = v.y + v.h;
      image.xscale = image.yscale = 1;
      {
        // The words keep left of the advisor, who stands in the bottom-right corner.
        const double left = v.x + 8, right = v.x + v.w - rt().info(image.index).width - 8;
        draw_text(21, (left + right) / 2, v.y + 0.92 * v.h, right - left, 50);
      }
      draw_self();
      break;
    case band::none:
      break;
  }
}

}  // namespace kingdom
