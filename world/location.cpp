/*
 * Runs a location on the map: its image follows its kind, and a tap on it becomes an order to the
 * hero. The press and the release both check that the location is front-most and that no screen
 * refuses the tap. The level gate then decides between sending the hero and showing the required
 * level.
 */
#include "world/location.hpp"

#include "data/game_data.hpp"
#include "world/level_gate.hpp"
#include "world/map_tap.hpp"

namespace kingdom {

namespace {
constexpr const char* kind_image_names[11] = {
    nullptr,      "spr_mill",  "spr_mine", "spr_tree", "spr_mistery_hut", "spr_small_tower",
    "spr_temple", "spr_dwarf", "spr_boat", "spr_skul", "spr_boss",
};
}  // namespace

void location::on_create() {
  kind_images_[0] = no_image;
  // Starts at 1 because entry 0 has a null name, which must not reach the image lookup.
  for (std::size_t k = 1; k < kind_images_.size(); ++k) kind_images_[k] = rt().image(kind_image_names[k]);
  fan_ = rt().image("spr_fan");
  image.xscale = image.yscale = 2;
  rotation = 0;
  building = 1;
  level_required = 0;
  take_kind_image();
  solid = true;
  depth = 10;
  pointer_handlers = handles::press | handles::release;
}

void location::take_kind_image() {
  // A kind outside 1 to 10 keeps the previous image instead of indexing past the table.
  if (building >= 1 && building <= 10) image.index = kind_images_[static_cast<std::size_t>(building)];
}

void location::on_press() {
  tap_.pressed(rt().front_most(*this) && !map_tap_refused(rt(), true));
}

void location::on_release() {
  if (!tap_.tapped(*this) || !rt().front_most(*this) || map_tap_refused(rt(), true)) return;
  const game_data* g = rt().find<game_data>();
  if (g && passes_level_gate(g->level, level_required)) {
    const image_info& info = rt().info(image.index);
    // Aims half the scaled image size in from x, y: a 64 px wide image at scale 2 gives x + 64.
    send_hero(rt(), *this, x + info.width * image.xscale / 2, y + info.height * image.yscale / 2);
  } else {
    show_level_required(rt(), level_required);
  }
}

void location::on_draw() {
  // Taken again at each draw, so a changed `building` shows without further calls.
  take_kind_image();
  draw_self();
  if (building != 1) return;
  rt().draw().image(fan_, static_cast<int>(image.frame), x + 120, y + 76, 1, 1, rotation);
  rotation += 1;
  if (rotation == 100000) rotation = 0;
}

}  // namespace kingdom
