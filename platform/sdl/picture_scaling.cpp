#include "platform/sdl/picture_scaling.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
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

bool one_colour(const pixel_block& p) {
  for (int y = 0; y < p.h; ++y) {
    const std::uint8_t* row = p.pixels + static_cast<std::size_t>(y) * p.pitch;
    for (int x = 0; x < p.w; ++x)
      if (std::memcmp(row + static_cast<std::size_t>(x) * 4, p.pixels, 4) != 0) return false;
  }
  return true;
}

void scale_part(const pixel_block& from, int full_w, int full_h, bool mirror_x, bool mirror_y, int left,
                int top, const pixel_block& out) {
  const taps across = taps_for(from.w, full_w, mirror_x, left, out.w);
  const taps down = taps_for(from.h, full_h, mirror_y, top, out.h);
  // The source columns the part reads.
  const auto [first_low, first_high] = std::minmax_element(across.first.begin(), across.first.end());
  const auto [second_low, second_high] = std::minmax_element(across.second.begin(), across.second.end());
  const int from_x = std::min(*first_low, *second_low), to_x = std::max(*first_high, *second_high);
  // Each row of the part: first the two source rows blended (weighted by alpha: alpha, then each colour
  // times alpha), then along the row. The same sums as weighting all four neighbours at once.
  std::vector<std::uint32_t> blended(static_cast<std::size_t>(to_x - from_x + 1) * 4);
  for (int y = 0; y < out.h; ++y) {
    const auto ky = static_cast<std::size_t>(y);
    const std::uint8_t* upper = from.pixels + static_cast<std::size_t>(down.first[ky]) * from.pitch;
    const std::uint8_t* lower = from.pixels + static_cast<std::size_t>(down.second[ky]) * from.pitch;
    const auto wy = static_cast<std::uint32_t>(down.weight[ky]);
    for (int x = from_x; x <= to_x; ++x) {
      const std::uint8_t* u = upper + static_cast<std::size_t>(x) * 4;
      const std::uint8_t* l = lower + static_cast<std::size_t>(x) * 4;
      const std::uint32_t wu = (128 - wy) * u[3], wl = wy * l[3];
      std::uint32_t* b = &blended[static_cast<std::size_t>(x - from_x) * 4];
      b[0] = wu * u[0] + wl * l[0];
      b[1] = wu * u[1] + wl * l[1];
      b[2] = wu * u[2] + wl * l[2];
      b[3] = wu + wl;
    }
    std::uint8_t* row = out.pixels + static_cast<std::size_t>(y) * out.pitch;
    for (int x = 0; x < out.w; ++x) {
      const auto kx = static_cast<std::size_t>(x);
      const auto wx = static_cast<std::uint32_t>(across.weight[kx]);
      const std::uint32_t* p = &blended[static_cast<std::size_t>(across.first[kx] - from_x) * 4];
      const std::uint32_t* q = &blended[static_cast<std::size_t>(across.second[kx] - from_x) * 4];
      // Weights sum to 16384: with alpha and a colour channel the sums stay inside 32 bits.
      const std::uint32_t alpha = (128 - wx) * p[3] + wx * q[3];
      std::uint8_t* o = row + kx * 4;
      if (alpha == 0) {
        o[0] = o[1] = o[2] = o[3] = 0;
        continue;
      }
      // (v + alpha / 2) / alpha, by a multiplication with the reciprocal (known where all is opaque).
      constexpr std::uint32_t opaque = 16384 * 255;
      constexpr std::uint64_t opaque_reciprocal = 0xFFFFFFFFu / opaque;
      const std::uint64_t reciprocal = alpha == opaque ? opaque_reciprocal : 0xFFFFFFFFu / alpha;
      const std::uint32_t half = alpha / 2;
      for (int c = 0; c < 3; ++c)
        o[c] = static_cast<std::uint8_t>((((128 - wx) * p[c] + wx * q[c] + half) * reciprocal) >> 32);
      o[3] = static_cast<std::uint8_t>((alpha + 8192) >> 14);
    }
  }
}

}  // namespace kingdom
