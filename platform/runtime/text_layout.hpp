#pragma once

#include <cstdint>
#include <string_view>

#include "platform/runtime/draw_list.hpp"

namespace kingdom {

// How a backend renders a text of the draw list at k display pixels per scene unit, all in display pixels:
// the font's size, the wrap width and line spacing (-1: none, the font's own) and the outline ring (0: none).
struct text_render_size {
  int pixels = 0, wrap = -1, line = -1, ring = 0;
};
text_render_size text_render_size_of(font face, const text_style& style, double k);

// The top-left corner of a rendered block w x h, padded by `pad` on every side for its outline, whose
// letters the style aligns at the display point (ax, ay).
struct text_corner {
  double left = 0, top = 0;
};
text_corner text_corner_of(const text_style& style, double ax, double ay, double w, double h, double pad);

// The key of a rendered text in a backend's cache: everything that changes its pixels but the colours.
std::uint64_t text_cache_key(int face, int pixels, int wrap, int line, int ring, halign h,
                             std::string_view text);

}  // namespace kingdom
