#pragma once

#include <string_view>
#include <vector>

#include "platform/runtime/geometry.hpp"
#include "platform/runtime/image_registry.hpp"

namespace kingdom {

enum class font : unsigned char { font0, font1 };
// The size of each font at scale 1, in scene units. font0 (numbers) reads at half size in the status bar and
// at twice its size in the spell book. font1 (texts) is drawn at 0.5 on the tutorial's bands and 0.8 on
// toasts, with 50 units between lines and lines wrapped at 700, both before scaling: about 19 letters' widths
// to a line, lines 1.4 letter heights apart.
inline constexpr double font_size(font face) {
  return face == font::font0 ? 30 : 36;
}
// How tall a digit's ink stands, as a share of the size, in both faces (DejaVu Sans Bold and DejaVu Serif
// Bold: 0.729 from the baseline); lowercase letters with a stem ("k", "b", "l") stand taller, at 0.76.
inline constexpr double digit_ink_share = 0.729;

enum class halign : unsigned char { left, centre, right };
enum class valign : unsigned char { top, middle, bottom };

struct text_style {
  halign h = halign::left;
  valign v = valign::top;
  double scale = 1;
  double wrap_width = -1;    // -1: no wrapping
  double line_spacing = -1;  // -1: the font's own line height
  colour tint = colours::white;
  double alpha = 1;
  // A ring `outline` scene units wide round every letter, so that light text reads on art; 0: none.
  double outline = 0;
  colour outline_tint = colours::ink;

  bool operator==(const text_style& o) const {
    return h == o.h && v == o.v && scale == o.scale && wrap_width == o.wrap_width &&
           line_spacing == o.line_spacing && tint == o.tint && alpha == o.alpha && outline == o.outline &&
           outline_tint == o.outline_tint;
  }
};

enum class bar_direction : unsigned char { left_to_right, bottom_to_top };

// One frame's drawing, in scene coordinates, in the order the entities drew it. Recorded every frame
// (the rules live partly in draw callbacks) and rasterised only by a backend that shows it. Text is kept
// in one reused character buffer, so a steady frame allocates nothing.
struct draw_command {
  enum class type : unsigned char { image, stretched, text, bar };
  type what = type::image;
  image_id image = no_image;
  int frame = 0;
  double x = 0, y = 0;
  double xscale = 1, yscale = 1, angle = 0;  // image; stretched uses xscale/yscale as width/height
  colour tint = colours::white;
  double alpha = 1;
  // text
  font face = font::font1;
  text_style style;
  std::size_t text_offset = 0, text_length = 0;
  // bar
  double x2 = 0, y2 = 0, amount = 0;
  colour back = colours::black, low = colours::red, high = colours::health_green;
  bar_direction direction = bar_direction::left_to_right;
  bool show_back = false, show_border = false;
  // A picture that also fills the bars a letterboxed view leaves on the display: the only command painted
  // outside the view.
  bool beside_view = false;

  bool operator==(const draw_command& o) const;
};

class draw_list {
 public:
  void clear() {
    commands_.clear();
    text_.clear();
  }

  void image(image_id id, int frame, double x, double y, double xscale = 1, double yscale = 1,
             double angle = 0, colour tint = colours::white, double alpha = 1);
  void stretched(image_id id, int frame, double x, double y, double w, double h, colour tint = colours::white,
                 double alpha = 1);
  // An image that may reach past the view into the bars beside it, where a display wider than the view
  // shows it; drawn like `image` inside the view.
  void beside_view(image_id id, int frame, double x, double y, colour tint = colours::white,
                   double alpha = 1);
  // The same, scaled (a negative scale mirrors).
  void beside_view(image_id id, int frame, double x, double y, double xscale, double yscale, colour tint,
                   double alpha = 1);
  // The same for an image stretched to w x h.
  void stretched_beside_view(image_id id, int frame, double x, double y, double w, double h,
                             colour tint = colours::white, double alpha = 1);
  void text(font face, double x, double y, std::string_view s, const text_style& style);
  void text(font face, double x, double y, long long number, const text_style& style);
  // A health bar: a fill of `amount` out of 100, clamped, from (x1, y1) to (x2, y2). Its colour runs from
  // `low` at 0 to `high` at 100.
  void bar(double x1, double y1, double x2, double y2, double amount, colour back, colour low, colour high,
           bar_direction direction, bool show_back, bool show_border);

  // Appends a command of another list, with its text.
  void copy_command(const draw_list& from, const draw_command& c);

  const std::vector<draw_command>& commands() const { return commands_; }
  // Whether two frames draw exactly the same: a window need not paint a frame that shows nothing new.
  bool operator==(const draw_list& o) const { return commands_ == o.commands_ && text_ == o.text_; }
  bool operator!=(const draw_list& o) const { return !(*this == o); }
  std::string_view text_of(const draw_command& c) const {
    return {text_.data() + c.text_offset, c.text_length};
  }

 private:
  // Images and stretched images share a command; a stretched one carries its size in the scales.
  void push_image(draw_command::type what, image_id id, int frame, double x, double y, double sx, double sy,
                  double angle, colour tint, double alpha);

  std::vector<draw_command> commands_;
  std::vector<char> text_;
};

// A bar's fill out of 100 for value / maximum, 0 when the maximum is not positive.
double percent_of(double value, double maximum);

}  // namespace kingdom
