/*
 * The label is drawn at the centre of a larger touch area, and a release counts only if its press
 * began on the link too.
 */
#include "frontend/report_link.hpp"

namespace kingdom {

void report_link::on_create() {
  depth = -10;
  pointer_handlers = handles::release;
}

void report_link::on_draw() {
  text_style style;
  style.h = halign::centre;
  style.v = valign::middle;
  style.scale = 0.7;
  style.tint = colours::white;
  style.outline = 3;
  style.outline_tint = colours::ink;
  rt().draw().text(font::font1, x, y, label, style);
}

void report_link::on_release() {
  if (press_began_here()) rt().request_problem_report();
}

}  // namespace kingdom
