#include "platform/sdl/picture_scaling.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kingdom {

namespace {
// Where the centre of each scaled pixel of a line falls in the source: the two source pixels it lies
// between and the weight of the second, out of 128.
struct taps {
  std::vector<int> first, second, weight;
};

taps taps_for(int source, int full, bool mirror, int start, int count) {
  taps t;
  t.first.resize(static_cast<std::size_t>(count));
  t.second.resize(static_cast<std::size_t>(count));
  t.weight.resize(static_cast<std::size_t>(count));
  const double step = static_cast<double>(source) / full;
  for (int i = 0; i < count; ++i) {
    const int at = mirror ? full - 1 - (start + i) : start + i;
    const double u = std::clamp((at + 0.5) * step - 0.5, 0.0, source - 1.0);
    const int low = static_cast<int>(u);
    const auto k = static_cast<std::size_t>(i);
    t.first[k] = low;
    t.second[k] = std::min(low + 1, source - 1);
    t.weight[k] = static_cast<int>(std::lround((u - low) * 128));
  }
  return t;
}
}  // namespace

void scale_part(const pixel_block& from, int full_w, int full_h, bool mirror_x, bool mirror_y, int left,
                int top, const pixel_block& out) {
  const taps across = taps_for(from.w, full_w, mirror_x, left, out.w);
  const taps down = taps_for(from.h, full_h, mirror_y, top, out.h);
  for (int y = 0; y < out.h; ++y) {
    const auto ky = static_cast<std::size_t>(y);
    const std::uint8_t* upper = from.pixels + static_cast<std::size_t>(down.first[ky]) * from.pitch;
    const std::uint8_t* lower = from.pixels + static_cast<std::size_t>(down.second[ky]) * from.pitch;
    const std::uint32_t wy = static_cast<std::uint32_t>(down.weight[ky]);
    std::uint8_t* row = out.pixels + static_cast<std::size_t>(y) * out.pitch;
    for (int x = 0; x < out.w; ++x) {
      const auto kx = static_cast<std::size_t>(x);
      const std::uint32_t wx = static_cast<std::uint32_t>(across.weight[kx]);
      const std::size_t a = static_cast<std::size_t>(across.first[kx]) * 4;
      const std::size_t b = static_cast<std::size_t>(across.second[kx]) * 4;
      const std::uint8_t* p[4] = {upper + a, upper + b, lower + a, lower + b};
      const std::uint32_t w[4] = {(128 - wx) * (128 - wy), wx * (128 - wy), (128 - wx) * wy, wx * wy};
      // Weights sum to 16384; with alpha and a colour channel the sums stay inside 32 bits.
      std::uint32_t alpha = 0, r = 0, g = 0, bl = 0;
      for (int i = 0; i < 4; ++i) {
        const std::uint32_t wa = w[i] * p[i][3];
        alpha += wa;
        r += wa * p[i][0];
        g += wa * p[i][1];
        bl += wa * p[i][2];
      }
      std::uint8_t* o = row + kx * 4;
      if (alpha == 0) {
        o[0] = o[1] = o[2] = o[3] = 0;
        continue;
      }
      o[0] = static_cast<std::uint8_t>((r + alpha / 2) / alpha);
      o[1] = static_cast<std::uint8_t>((g + alpha / 2) / alpha);
      o[2] = static_cast<std::uint8_t>((bl + alpha / 2) / alpha);
      o[3] = static_cast<std::uint8_t>((alpha + 8192) >> 14);
    }
  }
}

}  // namespace kingdom
