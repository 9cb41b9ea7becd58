#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/runtime/view.hpp"
#include "test_session.hpp"

namespace kingdom {
namespace {

// The brightness (0 to 255, the mean of the channels) of each pixel of a PNG, row after row; empty when
// it cannot be read.
struct picture {
  int w = 0, h = 0;
  std::vector<int> light;
  int at(int x, int y) const { return light[static_cast<std::size_t>(y * w + x)]; }
};
picture read_picture(const std::string& png) {
  picture p;
  SDL_Surface* loaded = IMG_Load(png.c_str());
  if (!loaded) return p;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!s) return p;
  p.w = s->w;
  p.h = s->h;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      const auto* px = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
      p.light.push_back((px[0] + px[1] + px[2]) / 3);
    }
  SDL_FreeSurface(s);
  return p;
}

// The longest stretch of rows down which column `x` is darker than the columns two pixels off on each
// side (on one side at the picture's edge) by more than an outline's soft edge: a seam up to two pixels
// wide, as one pixel of art drawn at twice its size makes. A line of ink crossing the column darkens it for
// a few rows, a seam for a long stretch.
int darker_stretch(const picture& p, int x) {
  int longest = 0, run = 0;
  for (int y = 0; y < p.h; ++y) {
    int neighbours = 255;
    if (x > 1) neighbours = std::min(neighbours, p.at(x - 2, y));
    if (x + 2 < p.w) neighbours = std::min(neighbours, p.at(x + 2, y));
    run = p.at(x, y) < neighbours - 24 ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return longest;
}

// The menu, the map and the castle view, shot headless on a desktop's display and a phone's: no column at
// an edge of the view or of the display is darker than its neighbours, as a seam where a picture stops a
// pixel short, or where a picture's own outline meets what continues it beside the view, would be.
TEST(view_edge_test, no_edge_of_the_view_or_the_display_shows_a_dark_seam) {
  const struct {
    const char* screen;
    start_mode start;
    const char* script;
  } screens[] = {
      {"menu", start_mode::menu, "frames 5\n"},
      {"map", start_mode::continue_game, "frames 5\n"},
      {"castle view", start_mode::continue_game, "frames 3\ncamera 0 0\nscene_tap 100 100\nframes 40\n"},
  };
  const struct { int w, h; } displays[] = {{1280, 720}, {2340, 1080}};
  for (const auto& d : displays)
    for (const auto& s : screens) {
      SCOPED_TRACE(std::string(s.screen) + " at " + std::to_string(d.w) + " x " + std::to_string(d.h));
      testing::temp_folder saves;
      // The tour's saved game: level 8, five of the castle's dwellings built, a full army.
      std::filesystem::copy_file(std::string(KINGDOM_SOURCE) + "/docs/screens/tour/qor.dat",
                                 saves.path() + "/qor.dat");
      testing::test_session game(s.start, d.w, d.h, 3, saves.path());
      const std::string shot = saves.path() + "/shot.png";
      ASSERT_TRUE(game.run(std::string(s.script) + "shot " + shot + "\n"));
      const picture p = read_picture(shot);
      ASSERT_EQ(p.w, d.w);
      ASSERT_EQ(p.h, d.h);
      const view_state& view = game.rt().view();
      const port_fit fit = port_fit::of(view, d.w, d.h);
      const int left = static_cast<int>(fit.offset_x);
      const int right = static_cast<int>(std::lround(fit.offset_x + view.port_w * fit.scale)) - 1;
      for (int x : {0, left, right, d.w - 1}) {
        SCOPED_TRACE("column " + std::to_string(x));
        EXPECT_LE(darker_stretch(p, x), d.h / 20);
      }
    }
}

}  // namespace
}  // namespace kingdom
