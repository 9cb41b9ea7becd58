#include "battle/battle_sum.hpp"

#include <algorithm>
#include <cmath>

#include "battle/battle_ctr.hpp"
#include "data/game_data.hpp"
#include "frontend/tutorial_hooks.hpp"
#include "services/add_hooks.hpp"
#include "shell/message.hpp"
#include "shell/reading_size.hpp"
#include "shell/tap_to_continue.hpp"

namespace kingdom {

namespace {
double gold_now(const runtime& rt) {
  const game_data* g = rt.find<game_data>();
  return g ? static_cast<double>(g->gold[1]) : 0;
}
int prize_of(const runtime& rt) {
  const battle_ctr* ctr = rt.find<battle_ctr>();
  return ctr ? ctr->prize : 0;
}
}  // namespace

void battle_sum::on_create() {
  depth = battle_depth::banner;
  pointer_handlers = handles::release;
  image.index = rt().image("spr_battle_sum");
  image.speed = 0;
  const view_state& v = rt().view();
  x = v.x + v.w / 2;
  y = v.y + v.h / 2;
  // The prize is already in the gold: the count starts from what the player had before.
  count_prize = gold_now(rt()) - prize_of(rt());
  rt().destroy_all<message>();
  end_tutorial(rt());
}

void battle_sum::on_draw() {
  draw_self();
  text_style style;
  style.h = halign::centre;
  style.v = valign::middle;
  style.scale = reading_growth(rt());
  style.tint = colours::ink;
  rt().draw().text(font::font0, x, y - 150, static_cast<long long>(std::floor(count_prize)), style);
  // Under the plaque; where a bottom banner reaches into that row from the left (the tutorial's end places
  // one now), in two lines in the middle of what it leaves of the view.
  const image_info& plaque = rt().info(image.index);
  const double hint_y = y - plaque.origin_y + plaque.height + 30;
  const view_state& v = rt().view();
  const rect ad = advert_banner_in_view(rt());
  const bool beside_ad = ad.overlaps({v.x, hint_y - 20, v.x + v.w, hint_y + 20}) && ad.right > v.x;
  if (beside_ad)
    draw_tap_to_continue(rt(), (ad.right + v.x + v.w) / 2, hint_y, true);
  else
    draw_tap_to_continue(rt(), x, hint_y);
  // Fifty steps of a fiftieth of the prize; never past the new gold, whatever the prize.
  const double gold = gold_now(rt());
  if (count_prize < gold) count_prize = std::min(count_prize + prize_of(rt()) / 50.0, gold);
}

void battle_sum::on_release() {
  rt().destroy_all<message>();
  rt().destroy_all<battle_ctr>();
  advert_banner_bottom(rt());
  rt().destroy(*this);
}

}  // namespace kingdom
