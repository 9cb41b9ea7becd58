/*
 * Records a frame as a flat list of commands plus one shared character buffer. Each drawing method
 * appends one command; a text command also appends its characters and remembers where they start.
 * A backend later walks the commands in order and gets the words back through text_of, so both
 * containers must be cleared together.
 */
#include "platform/runtime/draw_list.hpp"

#include <algorithm>
#include <charconv>

namespace kingdom {

void draw_list::push_image(draw_command::type what, image_id id, int frame, double x, double y, double sx,
                           double sy, double angle, colour tint, double alpha) {
  draw_command c;
  c.what = what;
  c.image = id;
  c.frame = frame;
  c.x = x;
  c.y = y;
  c.xscale = sx;
  c.yscale = sy;
  c.angle = angle;
  c.tint = tint;
  c.alpha = alpha;
  commands_.push_back(c);
}

void draw_list::image(image_id id, int frame, double x, double y, double xscale, double yscale, double angle,
                      colour tint, double alpha) {
  push_image(draw_command::type::image, id, frame, x, y, xscale, yscale, angle, tint, alpha);
}

// The size travels in the scale fields, so xscale here is a width in scene units: 200 means 200
// units wide, not 200 times the image.
void draw_list::stretched(image_id id, int frame, double x, double y, double w, double h, colour tint,
                          double alpha) {
  push_image(draw_command::type::stretched, id, frame, x, y, w, h, 0, tint, alpha);
}

void draw_list::beside_view(image_id id, int frame, double x, double y, colour tint, double alpha) {
  push_image(draw_command::type::image, id, frame, x, y, 1, 1, 0, tint, alpha);
  // back() is the command push_image has just appended, so nothing may be recorded between the two
  // lines.
  commands_.back().beside_view = true;
}

void draw_list::beside_view(image_id id, int frame, double x, double y, double xscale, double yscale,
                            colour tint, double alpha) {
  push_image(draw_command::type::image, id, frame, x, y, xscale, yscale, 0, tint, alpha);
  commands_.back().beside_view = true;
}

void draw_list::stretched_beside_view(image_id id, int frame, double x, double y, double w, double h,
                                      colour tint, double alpha) {
  push_image(draw_command::type::stretched, id, frame, x, y, w, h, 0, tint, alpha);
  commands_.back().beside_view = true;
}

void draw_list::text(font face, double x, double y, std::string_view s, const text_style& style) {
  draw_command c;
  c.what = draw_command::type::text;
  c.face = face;
  c.x = x;
  c.y = y;
  c.style = style;
  // An offset stays valid when text_ grows and moves its storage, where a pointer would not. It
  // must be taken before the insert below.
  c.text_offset = text_.size();
  c.text_length = s.size();
  text_.insert(text_.end(), s.begin(), s.end());
  commands_.push_back(c);
}

void draw_list::text(font face, double x, double y, long long number, const text_style& style) {
  // Every amount on screen is drawn each frame: to_chars writes the digits printf would, at a tenth of the
  // cost.
  char digits[24];
  // to_chars writes no terminating zero, so the length comes from the returned end: -120 gives 4.
  // The longest long long takes 20 characters, which fits in 24.
  const char* end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  text(face, x, y, std::string_view(digits, static_cast<std::size_t>(end - digits)), style);
}

void draw_list::bar(double x1, double y1, double x2, double y2, double amount, colour back, colour low,
                    colour high, bar_direction direction, bool show_back, bool show_border) {
  draw_command c;
  c.what = draw_command::type::bar;
  c.x = x1;
  c.y = y1;
  c.x2 = x2;
  c.y2 = y2;
  c.amount = std::clamp(amount, 0.0, 100.0);
  c.back = back;
  c.low = low;
  c.high = high;
  c.direction = direction;
  c.show_back = show_back;
  c.show_border = show_border;
  commands_.push_back(c);
}

// The source must be another list, since a vector cannot insert a range of its own elements.
void draw_list::copy_command(const draw_list& from, const draw_command& c) {
  draw_command copy = c;
  if (c.what == draw_command::type::text) {
    // The copied offset counts into the other list's buffer, so it is replaced: text at offset 40
    // there, copied into a list holding 7 characters, gets offset 7 and keeps its length.
    copy.text_offset = text_.size();
    const std::string_view s = from.text_of(c);
    text_.insert(text_.end(), s.begin(), s.end());
  }
  commands_.push_back(copy);
}

// Text is compared by offset and length alone, so "10" and "20" at the same offset match here;
// draw_list's own comparison also checks the characters. A new field must be added here, or frames
// that differ only in it would count as the same.
bool draw_command::operator==(const draw_command& o) const {
  return what == o.what && image == o.image && frame == o.frame && x == o.x && y == o.y &&
         xscale == o.xscale && yscale == o.yscale && angle == o.angle && tint == o.tint && alpha == o.alpha &&
         face == o.face && style == o.style && text_offset == o.text_offset && text_length == o.text_length &&
         x2 == o.x2 && y2 == o.y2 && amount == o.amount && back == o.back && low == o.low && high == o.high &&
         direction == o.direction && show_back == o.show_back && show_border == o.show_border &&
         beside_view == o.beside_view;
}

// The result is not limited to 100: 30 of 120 gives 25, but 150 of 100 gives 150, which bar() then
// clamps.
double percent_of(double value, double maximum) {
  return maximum > 0 ? value / maximum * 100 : 0;
}

}  // namespace kingdom
