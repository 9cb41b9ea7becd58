/*
 * Draws a text link centred on its position, as its tap bounds are, and passes a tap to the
 * runtime as a report request.
 */
#include "frontend/report_link.hpp"

#include "shell/reading_size.hpp"

namespace kingdom {

void report_link::on_create() {
  depth = -10;
  pointer_handlers = handles::release;
}

void report_link::on_draw() {
  text_style style;
  style.h = halign::centre;
  style.v = valign::middle;
  style.scale = reading_scale(font::font1, rt());
  style.tint = colours::white;
  style.outline = 3 * reading_unit(rt());
  style.outline_tint = colours::ink;
  rt().draw().text(font::font1, x, y, label, style);
}

void report_link::on_release() {
  // A press begun elsewhere and let go here asks for nothing.
  if (press_began_here()) rt().request_problem_report();
}

}  // namespace kingdom
