#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/sdl/picture_scaling.hpp"

namespace kingdom {
namespace {

// What a window without a GPU pays once when a battle opens at 2340 x 1080: the battlefield's 2x sheet
// (1280 x 960) made into the 1440 x 1080 copy it is drawn from, a 256-pixel tile at a time. Half its
// pixels are translucent, as at the edges of sprites.
void BM_prepare_battlefield_2340(benchmark::State& state) {
  constexpr int sw = 1280, sh = 960, w = 1440, h = 1080, tile = 256;
  std::vector<std::uint8_t> source(static_cast<std::size_t>(sw) * sh * 4);
  for (std::size_t i = 0; i < source.size(); ++i)
    source[i] = static_cast<std::uint8_t>(i % 4 == 3 ? (i / 4 % 2 ? 255 : i % 251) : i * 7 % 256);
  std::vector<std::uint8_t> out(static_cast<std::size_t>(tile) * tile * 4);
  const pixel_block from{source.data(), sw, sh, sw * 4};
  for (auto _ : state) {
    for (int top = 0; top < h; top += tile)
      for (int left = 0; left < w; left += tile)
        scale_part(from, w, h, false, false, left, top,
                   pixel_block{out.data(), std::min(tile, w - left), std::min(tile, h - top), tile * 4});
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["Mpixels"] = w * h / 1e6;
}

BENCHMARK(BM_prepare_battlefield_2340)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kingdom
