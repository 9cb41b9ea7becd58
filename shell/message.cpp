#include "shell/message.hpp"

#include <algorithm>

#include "shell/reading_size.hpp"

namespace kingdom {

void message::on_create() {
  depth = -1000;  // over the map, the castle screens and battles alike
  const view_state& v = rt().view();
  x = v.x + v.w / 2;
  y = v.y + v.h / 2;
  image_name = "spr_magic_used";
  image.index = rt().image(image_name);
  image.speed = 0;
  image.alpha = 1;
  white_ball_ = rt().image("spr_white_ball");
  band_ = rt().image("spr_pixel_wh");
}

rect message::bounds() const {
  // A toast is only shown, never tapped: it must not hide what lies under it from the front-most check.
  return {x, y, x, y};
}

void message::on_draw() {
  draw_list& d = rt().draw();
  const view_state& v = rt().view();
  // A toast's words are art, drawn for the 640 x 480 view, which a display shows 1.5 times larger for
  // every 720 pixels of its height: on the map too the whole toast stands that large, so that its words
  // read alike on every screen and display.
  const double grow = 1.5 * reading_unit(rt());
  image.xscale = image.yscale = grow;
  if (lvl > 0) {
    d.image(white_ball_, 0, x + 220 * grow, y - 5 * grow, grow, grow);
    draw_self();
    text_style number;
    number.h = halign::centre;
    number.v = valign::top;
    number.tint = colours::dark_blue;
    number.scale = 1.6 * grow;  // two digits fill the ball, whose art is centred on the digits' middle
    d.text(font::font0, x + 220 * grow, y - 70 * grow, lvl, number);
  }
  if (!txt.empty()) {
    text_style words;
    words.h = halign::centre;
    words.v = valign::middle;
    words.scale = reading_scale(font::font1, rt());
    words.line_spacing = 50;
    words.wrap_width = 700;
    words.tint = colours::dark_blue;
    // A sixth of the view, or taller where the text breaks into more lines than that holds.
    const auto lines = static_cast<double>(1 + std::count(txt.begin(), txt.end(), '#'));
    const double band_h = std::max(v.h / 6, lines * words.line_spacing + 20);
    d.stretched(band_, 0, v.x, y - band_h / 2, v.w, band_h, colours::white, 0.7);
    d.text(font::font1, x, y, txt, words);
  }
  if (txt.empty() && lvl == 0) draw_self();
  // Only the picture fades: slowly while it is bright, then quickly, and the toast goes after its 49th frame.
  if (image.alpha > 0.3) {
    image.alpha *= image.alpha > 0.8 ? 0.995 : 0.7;
  } else {
    rt().destroy(*this);
  }
}

message& show_toast(runtime& rt, std::string_view image_name) {
  message& m = rt.create<message>(0, 0);
  m.image_name = std::string(image_name);
  m.image.index = rt.image(image_name);
  return m;
}

message& show_text_toast(runtime& rt, std::string_view txt) {
  message& m = rt.create<message>(0, 0);
  m.txt = std::string(txt);
  return m;
}

}  // namespace kingdom
