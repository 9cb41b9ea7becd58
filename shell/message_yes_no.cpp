#include "shell/message_yes_no.hpp"

#include <algorithm>

#include "shell/reading_size.hpp"

namespace kingdom {

void message_yes_no::on_create() {
  depth = -1100;  // in front of every toast
  centre_on_view();
  band_ = rt().image("spr_pixel_wh");
}

void message_yes_no::centre_on_view() {
  const view_state& v = rt().view();
  x = v.x + v.w / 2;
  y = v.y + v.h / 2;
}

void message_yes_no::on_draw() {
  centre_on_view();
  const view_state& v = rt().view();
  draw_list& d = rt().draw();
  d.stretched(band_, 0, v.x, v.y, v.w, y - v.y, colours::white, 0.7);
  // On a display taller than the 720 pixels it is laid out for, the words grow with it, and so do the gaps
  // between them; the answers' areas stay.
  const double grow = std::max(1.0, reading_unit(rt()));
  text_style answer;
  answer.h = halign::centre;
  answer.v = valign::middle;
  answer.scale = 1.3 * grow;
  answer.tint = colours::dark_blue;
  d.text(font::font1, x - 200, y - 40 * grow, "YES", answer);
  d.text(font::font1, x + 200, y - 40 * grow, "NO", answer);
  text_style question;
  question.h = halign::centre;
  question.v = valign::middle;
  question.scale = reading_scale(font::font1, rt());
  question.line_spacing = 50;
  question.wrap_width = 700;
  question.tint = colours::dark_blue;
  d.text(font::font1, x, y - 160 * grow, txt, question);

  // The answer is read while drawing, so the asker sees it in its step of the next frame. An answer takes
  // a press that came down on it and is let go there: a drag that ends on YES does not quit the game.
  if (!pointer_released()) return;
  const double px = rt().pointer_x(), py = rt().pointer_y();
  if (py <= y - 200 || py >= y) return;
  if (px > x - 250 && px < x) {
    if (rt().press_began_in(*this, answer_area(x - 250))) outcome = 1;
  } else if (px > x && px < x + 250) {
    if (rt().press_began_in(*this, answer_area(x))) rt().destroy(*this);
  }
}

rect message_yes_no::answer_area(double left) const {
  return {left, y - 200, left + 250, y};
}

}  // namespace kingdom
