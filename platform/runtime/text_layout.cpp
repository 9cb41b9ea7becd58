/*
 * Works out the display-pixel sizes a text is rendered at, the corner its block is placed at and
 * the key it is cached under. The sizes come first: a backend renders with them, and the block's
 * own size then goes into the corner. Nothing is kept between calls.
 */
#include "platform/runtime/text_layout.hpp"

#include <algorithm>
#include <cmath>

namespace kingdom {

text_render_size text_render_size_of(font face, const text_style& style, double k) {
  const double base = font_size(face);
  text_render_size size;
  size.pixels = std::clamp(static_cast<int>(std::lround(base * style.scale * k)), 6, 240);
  // Follows the rounded and clamped font size, not k itself, so wrapping and spacing stay in
  // proportion to the letters drawn.
  const double unit = size.pixels / base;  // display pixels per unscaled text unit
  if (style.wrap_width > 0) size.wrap = static_cast<int>(style.wrap_width * unit);
  if (style.line_spacing > 0) size.line = static_cast<int>(std::lround(style.line_spacing * unit));
  if (style.outline > 0) size.ring = std::max(1, static_cast<int>(std::lround(style.outline * k)));
  return size;
}

text_corner text_corner_of(const text_style& style, double ax, double ay, double w, double h, double pad) {
  // The anchor holds the letters; an outline's padding reaches past it on every side.
  text_corner at{ax - pad, ay - pad};
  if (style.h == halign::centre) at.left -= w / 2.0 - pad;
  // For ax 200, w 104 and pad 2 the corner is 198 - 100 = 98, so the letters end at 98 + 104 - 2 =
  // 200.
  if (style.h == halign::right) at.left -= w - 2.0 * pad;
  if (style.v == valign::middle) at.top -= h / 2.0 - pad;
  if (style.v == valign::bottom) at.top -= h - 2.0 * pad;
  return at;
}

std::uint64_t text_cache_key(int face, int pixels, int wrap, int line, int ring, halign h,
                             std::string_view text) {
  // FNV-1a over the rendering's settings and the text's bytes.
  std::uint64_t hash = 1469598103934665603ULL;
  auto mix = [&hash](std::uint64_t v) {
    hash ^= v;
    hash *= 1099511628211ULL;
  };
  mix(static_cast<std::uint64_t>(face));
  mix(static_cast<std::uint64_t>(pixels));
  mix(static_cast<std::uint64_t>(wrap + 1));
  mix(static_cast<std::uint64_t>(line + 1));
  mix(static_cast<std::uint64_t>(ring));
  mix(static_cast<std::uint64_t>(h));
  for (unsigned char c : text) mix(c);
  return hash;
}

}  // namespace kingdom
