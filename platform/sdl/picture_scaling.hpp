#pragma once

#include <cstdint>

namespace kingdom {

// A picture's pixels (RGBA, 8 bits a channel, colours not multiplied by alpha), `pitch` bytes a row.
struct pixel_block {
  std::uint8_t* pixels = nullptr;
  int w = 0, h = 0, pitch = 0;
};

// Writes into `out` the part of `from` scaled to `full_w` x `full_h` (and mirrored) that begins at
// (`left`, `top`) of the scaled picture. Each pixel is blended from its four nearest source pixels,
// weighted by their alpha so that transparent pixels lend no colour to the edges; a part comes out as
// the same pixels that scaling the whole picture gives there, so a picture can be scaled in tiles.
void scale_part(const pixel_block& from, int full_w, int full_h, bool mirror_x, bool mirror_y, int left,
                int top, const pixel_block& out);

// Whether every pixel of `p` is the same.
bool one_colour(const pixel_block& p);

}  // namespace kingdom
