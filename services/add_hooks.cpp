#include "services/add_hooks.hpp"

#include <algorithm>
#include <cmath>

#include "data/game_data.hpp"
#include "services/build_settings.hpp"

namespace kingdom {

namespace {
constexpr int banner_size_code = 1;
// Every third battle that ends in victory or defeat brings an interstitial.
constexpr int battles_per_interstitial = 3;

// The banner keeps clear of a notch and a home bar: its left edge stands at the safe area's left, a top
// banner at its top, and a bottom banner ends no lower than its bottom.
int safe_left(const runtime& rt) {
  return static_cast<int>(std::ceil(rt.host().safe_insets().left));
}
int safe_top(const runtime& rt) {
  return static_cast<int>(std::ceil(rt.host().safe_insets().top));
}
int safe_bottom(const runtime& rt) {
  return static_cast<int>(std::floor(rt.display_h() + 0.5 - rt.host().safe_insets().bottom));
}

void place_banner(runtime& rt, int y) {
  rt.host().adverts().place_banner(build_settings::banner_unit_id, banner_size_code, safe_left(rt), y);
}
int display_height(const runtime& rt) {
  return static_cast<int>(std::lround(rt.display_h()));
}
// A banner placed `above` display pixels over the bottom edge, or higher but wholly in the safe area where
// the banner is taller than that (a phone banner of 50 density-independent pixels is 87.5 px at density
// 1.75), or a home bar lies under it.
int banner_y_above_bottom(runtime& rt, int above) {
  const int h = display_height(rt);
  return std::min(h - above, safe_bottom(rt) - rt.host().adverts().banner_height());
}
}  // namespace

void advert_remove_banner(runtime& rt) {
  rt.host().adverts().remove_banner();
}

void advert_banner_bottom(runtime& rt) {
  place_banner(rt, banner_y_above_bottom(rt, 80));
}

void advert_banner_top(runtime& rt) {
  place_banner(rt, safe_top(rt));
}

void advert_banner_after_defeat(runtime& rt) {
  place_banner(rt, banner_y_above_bottom(rt, 100));
}

rect advert_banner_in_view(runtime& rt) {
  const rect a = rt.host().adverts().banner_area();
  if (a.empty()) return {};
  const view_state& v = rt.view();
  const port_fit fit = rt.fit();
  return {fit.scene_x(v, a.left), fit.scene_y(v, a.top), fit.scene_x(v, a.right), fit.scene_y(v, a.bottom)};
}

void advert_battle_ended(runtime& rt) {
  game_data* g = rt.find<game_data>();
  if (!g) return;
  if ((g->interstitial_add_loading + 1) % battles_per_interstitial == 0)
    rt.host().adverts().load_interstitial();
  ++g->interstitial_add_loading;
}

// While the count is a multiple of three the status is asked every frame, also before any battle, when
// nothing has been loaded.
void advert_interstitial_check(runtime& rt) {
  const game_data* g = rt.find<game_data>();
  if (!g || g->interstitial_add_loading % battles_per_interstitial != 0) return;
  advert_service& ads = rt.host().adverts();
  if (ads.interstitial_status() == "Ready") ads.show_interstitial();
}

void analytics_start(runtime& rt) {
  rt.host().analytics().initialise(build_settings::analytics_tracking_id, 0);
}

void analytics_tutorial_end(runtime& rt) {
  rt.host().analytics().send_event("Game_event", "Tutorial_end");
}

}  // namespace kingdom
