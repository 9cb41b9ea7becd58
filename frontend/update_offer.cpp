/*
 * Asks the platform each frame whether an update is ready until it once says yes, then draws the
 * label and passes on a tap, provided its press also began on this entity.
 */
#include "frontend/update_offer.hpp"

namespace kingdom {

void update_offer::on_create() {
  depth = -10;
  pointer_handlers = handles::release;
  visible = rt().host().update_ready();
}

void update_offer::on_step() {
  // A new version may arrive while the menu stands.
  if (!visible) visible = rt().host().update_ready();
}

void update_offer::on_draw() {
  text_style style;
  style.h = halign::centre;
  style.v = valign::middle;
  style.scale = 0.8;
  style.tint = colours::white;
  style.outline = 3;
  style.outline_tint = colours::ink;
  rt().draw().text(font::font1, x, y, label, style);
}

void update_offer::on_release() {
  if (press_began_here()) rt().host().take_update();
}

}  // namespace kingdom
