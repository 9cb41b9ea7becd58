#pragma once

#include <array>

#include "data/castle_stats.hpp"
#include "platform/runtime/runtime.hpp"

namespace kingdom {

// The build screen's controller; the build screen is open exactly while it exists. It shows the seven
// dwellings as icons over the darkened castle backdrop, and always returns to a fresh castle view.
struct castle_ctr_b : entity {
  static constexpr const char* kind_name = "castle_ctr_b";

  double m = 0, n = 0;  // the origin of a 640 x 480 area centred in the view
  int local_castle_race = 1;
  image_id bcg_castle = no_image;
  dwelling_array<entity_ref> icon{};

  void on_create() override;
  void on_draw() override;

 private:
  image_id cover_ = no_image;
  image_id sides_ = no_image;
};

// The origin of the 640 x 480 area centred in the view: the view's top-left corner in the battle view.
double build_screen_m(const runtime& rt);
double build_screen_n(const runtime& rt);

// Closes the build screen for a fresh castle view: after an ordinary back button or a purchase.
void leave_build_screen(runtime& rt);

// Depths of the build screen, front to back. A back button deeper than -15 is the open panel's; when
// its panel closes it stays, at -11, as a further ordinary one. The controller lies behind all of them
// and, on equal depth with the hero, draws over it as the later-made entity.
namespace build_depth {
inline constexpr int panel_back_button = -16;
inline constexpr int back_button = -15;
inline constexpr int buy_button = -14;
inline constexpr int buy_build_info = -13;
inline constexpr int buy_build = -12;
inline constexpr int closed_panel_back_button = -11;
inline constexpr int castle_ctr_b = -10;
}  // namespace build_depth

}  // namespace kingdom
