/*
 * Acts on a release only when its button is front-most, then picks between closing the information
 * panel and leaving the build screen by comparing its current depth with -15.
 */
#include "castle/castle_bot_b.hpp"

#include "castle/buy_build_info.hpp"
#include "castle/buy_button.hpp"
#include "castle/castle_ctr_b.hpp"

namespace kingdom {

void castle_bot_b::on_create() {
  depth = build_depth::back_button;
  image.index = rt().image("spr_castle_bot_b");
  image.speed = 0;
  pointer_handlers = handles::release;
}

void castle_bot_b::on_release() {
  if (rt().front_most(*this)) act();
}

void castle_bot_b::act() {
  if (depth < build_depth::back_button) {
    rt().destroy_all<buy_build_info>();
    rt().destroy_all<buy_button>();
    // At -11 the button fails the depth test above, so its next release leaves the screen.
    depth = build_depth::closed_panel_back_button;
  } else {
    leave_build_screen(rt());
  }
}

}  // namespace kingdom
