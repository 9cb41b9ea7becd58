#include "frontend/intro.hpp"

#include <cmath>

#include "frontend/menu.hpp"
#include "frontend/tutorial.hpp"
#include "shell/message_yes_no.hpp"
#include "shell/reading_size.hpp"
#include "shell/safe_area.hpp"
#include "shell/scenes.hpp"

namespace kingdom {

namespace {
constexpr std::int64_t framing_ms = 3000;
// Taken off the deadline every frame the pointer is held: about one framing every second frame.
constexpr std::int64_t hurry_ms = 2000;
}  // namespace

void intro::on_create() {
  depth = 500;  // over the menu's backdrop, under the music toggle that stays usable
  image.index = rt().image("spr_intro");
  pointer_handlers = handles::hold_any;
  timer = rt().now_ms() + framing_ms;
  streach = 1;
  i = 0;
  // The display's own width, not the landscape view's: the picture fills what the device shows.
  magnitude = std::round(rt().display_w()) / (rt().info(image.index).width - 2 * border);
  image.xscale = image.yscale = magnitude;
  x = y = -border * magnitude;
  rt().destroy_all<message_yes_no>();
  point_x = {0, 0, 217, 208, 0, 143};
  point_y = {0, 110, 113, 236, 323, 380};
}

void intro::on_hold_any() {
  timer -= hurry_ms;
}

void intro::on_step() {
  const std::int64_t now = rt().now_ms();
  if (timer >= now) return;
  if (i < 5) {
    ++i;
    timer = now + framing_ms;
    const double picture_w = rt().info(image.index).width;
    const double px = point_x[static_cast<std::size_t>(i)] + border;
    const double py = point_y[static_cast<std::size_t>(i)] + border;
    streach = std::round(rt().display_w()) / (picture_w - px - border);
    if (i == 4) streach *= 2;  // the one close-up: the left part at twice the width
    image.xscale = image.yscale = streach;
    x = -px * streach;
    y = -py * streach;
  } else if (timer < now - framing_ms) {
    // The last framing stands twice as long.
    rt().destroy(*this);
  }
}

void intro::on_draw() {
  draw_self();
  // Light letters ringed in ink, low in the middle of the screen, over whatever framing stands.
  text_style hint;
  hint.h = halign::centre;
  hint.v = valign::bottom;
  hint.scale = reading_scale(font::font1, rt());
  hint.tint = colours::white;
  hint.alpha = 0.9;
  hint.outline = 3 * reading_unit(rt());
  // Low in the safe area, clear of a rounded corner or a notch at the bottom.
  const rect safe = safe_view(rt());
  rt().draw().text(font::font1, (safe.left + safe.right) / 2, safe.bottom - 24 * reading_unit(rt()),
                   hurry_hint, hint);
}

void intro::on_destroy() {
  rt().destroy_all<menu>();
  rt().goto_scene(main_map_scene);
  // Made while the menu scene is still current; it sets itself persistent to come along.
  rt().create<tutorial>(0, 0);
}

}  // namespace kingdom
