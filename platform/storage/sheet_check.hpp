#pragma once

#include <cstdint>
#include <string>

#include "platform/runtime/image_registry.hpp"

namespace kingdom {

// The density of the sheets a display gets: the game is laid out for 1280 x 720, and where it is drawn
// at no more than 1.25 times that the 1x sheets look as sharp as the 2x ones at a quarter of the memory.
int art_density_for(double display_w, double display_h);

// The file of an image's sheet at the density chosen (never above the density it was made at), and that
// density.
std::string sheet_path(const std::string& folder, const image_info& info, int art_density);
int sheet_density(const image_info& info, int art_density);
// The pixels of that sheet: its frames side by side.
// In 64 bits: a manifest's sizes are outside input, and a frame 2147483647 wide times its frames and
// density is far past an int. The manifest's sizes are positive ints and a density is at most 4, so
// (2^31 - 1)^2 x 4 < 2^64: this never overflows, and a size said is the true one.
struct sheet_extent {
  std::uint64_t w = 0, h = 0;
};
sheet_extent sheet_extent_of(const image_info& info, int art_density);

// The one line that refuses the game's assets for `reason` ("PATH is damaged").
std::string damaged_assets_line(const std::string& reason);

// Checks, from the headers alone, that every image of the manifest has its sheet, whole and of the size
// the manifest gives. Returns "" or one line naming the first bad file.
std::string check_sheets(const std::string& folder, const image_registry& images, int art_density);

}  // namespace kingdom
