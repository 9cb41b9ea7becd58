#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/sdl/picture_scaling.hpp"

namespace kingdom {
namespace {

struct picture {
  int w, h;
  std::vector<std::uint8_t> pixels;
  picture(int width, int height)
      : w(width), h(height), pixels(static_cast<std::size_t>(width) * height * 4) {}
  std::uint8_t* at(int x, int y) { return &pixels[(static_cast<std::size_t>(y) * w + x) * 4]; }
  pixel_block block() { return {pixels.data(), w, h, w * 4}; }
};

// A 7 x 5 picture whose every pixel differs, half of it translucent.
picture pattern() {
  picture p(7, 5);
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) {
      std::uint8_t* o = p.at(x, y);
      o[0] = static_cast<std::uint8_t>(x * 36);
      o[1] = static_cast<std::uint8_t>(y * 60);
      o[2] = static_cast<std::uint8_t>((x * 7 + y * 13) % 256);
      o[3] = static_cast<std::uint8_t>(x < 4 ? 255 : 40 * y);
    }
  return p;
}

picture scaled(picture& from, int w, int h, bool mirror_x, bool mirror_y) {
  picture out(w, h);
  scale_part(from.block(), w, h, mirror_x, mirror_y, 0, 0, out.block());
  return out;
}

TEST(picture_scaling_test, tiles_put_together_give_the_whole_picture_scaled_at_once) {
  // The sizes a battle view gives (1.5 and 2.25 times) and a shrink; tiles of odd sizes, mirrored or not.
  for (const auto& [w, h] : {std::pair{11, 8}, std::pair{16, 11}, std::pair{4, 3}})
    for (const bool mirror : {false, true}) {
      picture source = pattern();
      picture whole = scaled(source, w, h, mirror, !mirror);
      picture tiled(w, h);
      for (int top = 0; top < h; top += 3)
        for (int left = 0; left < w; left += 5) {
          const int tw = std::min(5, w - left), th = std::min(3, h - top);
          scale_part(source.block(), w, h, mirror, !mirror, left, top,
                     pixel_block{tiled.at(left, top), tw, th, w * 4});
        }
      EXPECT_EQ(whole.pixels, tiled.pixels) << w << " x " << h << (mirror ? ", mirrored" : "");
    }
}

TEST(picture_scaling_test, a_picture_at_its_own_size_is_unchanged_and_mirrors_exactly) {
  // Where a pixel is wholly transparent its colour is not kept: it shows nowhere.
  picture source = pattern();
  for (const bool mirror : {false, true}) {
    picture out = scaled(source, 7, 5, mirror, false);
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 7; ++x) {
        const std::uint8_t* from = source.at(mirror ? 6 - x : x, y);
        EXPECT_EQ(out.at(x, y)[3], from[3]) << x << "," << y;
        if (from[3] == 0) continue;
        for (int c = 0; c < 3; ++c) EXPECT_EQ(out.at(x, y)[c], from[c]) << x << "," << y;
      }
  }
}

TEST(picture_scaling_test, transparent_pixels_lend_no_colour_to_an_edge) {
  // An opaque red pixel beside transparent white ones: the blended edge is red, only less opaque.
  picture source(2, 1);
  source.at(0, 0)[0] = 255;
  source.at(0, 0)[3] = 255;
  source.at(1, 0)[0] = source.at(1, 0)[1] = source.at(1, 0)[2] = 255;
  picture out = scaled(source, 5, 1, false, false);
  for (int x = 0; x < 5; ++x) {
    if (out.at(x, 0)[3] == 0) continue;
    EXPECT_EQ(out.at(x, 0)[0], 255) << x;
    EXPECT_EQ(out.at(x, 0)[1], 0) << x;
    EXPECT_EQ(out.at(x, 0)[2], 0) << x;
  }
  EXPECT_EQ(out.at(0, 0)[3], 255);
  EXPECT_LT(out.at(3, 0)[3], 255);
  EXPECT_EQ(out.at(4, 0)[3], 0);
}

TEST(picture_scaling_test, a_veil_of_one_colour_is_told_from_a_picture) {
  picture veil(4, 4);
  for (int i = 0; i < 16; ++i) veil.pixels[static_cast<std::size_t>(i) * 4 + 3] = 180;
  EXPECT_TRUE(one_colour(veil.block()));
  veil.at(3, 3)[1] = 1;  // the last pixel of the last row
  EXPECT_FALSE(one_colour(veil.block()));
  // A part of a row, read through the pitch of the whole sheet: the other frame's colour is not looked at.
  picture sheet(8, 2);
  for (int y = 0; y < 2; ++y) sheet.at(5, y)[0] = 9;
  EXPECT_TRUE(one_colour(pixel_block{sheet.pixels.data(), 4, 2, sheet.w * 4}));
}

}  // namespace
}  // namespace kingdom
