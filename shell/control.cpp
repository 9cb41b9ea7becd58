#include "shell/control.hpp"

#include <cmath>

#include "shell/initiate_game.hpp"
#include "shell/view_modes.hpp"

namespace kingdom {

void control::on_create() {
  display_w = static_cast<double>(std::lround(rt().display_w()));
  display_h = static_cast<double>(std::lround(rt().display_h()));
  switch_to_display_view(rt());
  rt().host().set_fullscreen(true);
  scroll = 0;
  prevx = prevy = 0;
  momentum = momentum2 = 0;
  scrolldir = scrolldir2 = 0;
  usemomentum = 1;
  rt().randomize();
  initiate_game(rt());
}

}  // namespace kingdom
