#include "castle/buy_button.hpp"

#include "castle/buy_build_info.hpp"
#include "castle/castle_ctr_b.hpp"
#include "data/castle_stats.hpp"
#include "data/game_data.hpp"
#include "frontend/tutorial_hooks.hpp"
#include "world/castle.hpp"

namespace kingdom {

void buy_button::on_create() {
  depth = build_depth::buy_button;
  image.index = rt().image("spr_buy_button");
  image.speed = 0;
  pointer_handlers = handles::hold;
  tmp_castle_player = 1;
  const game_data* player = rt().find<game_data>();
  gold_ = player ? player->gold[static_cast<std::size_t>(tmp_castle_player)] : 0;
  tutorial_buy_button_created(rt());
}

int buy_button::price() const {
  const castle_stats* stats = rt().find<castle_stats>();
  return stats ? build_price(*stats, local_castle_race, nb) : 0;
}

void buy_button::on_draw() {
  image.alpha = price() > gold_ ? 0.3 : 1;
  draw_self();
}

void buy_button::on_hold() {
  // No front-most check: the press buys on its first frame, before any release. But only a press that came
  // down on the button: the finger that opened the panel may still be down where the button appeared.
  if (!press_began_here() || price() > gold_) return;
  castle* home = rt().find<castle>();
  game_data* player = rt().find<game_data>();
  if (!home || !player) return;
  home->building[nb] = 1;
  player->gold[static_cast<std::size_t>(tmp_castle_player)] -= price();
  runtime& r = rt();
  r.destroy_all<buy_build_info>();
  r.destroy_all<buy_button>();
  leave_build_screen(r);
}

}  // namespace kingdom
