#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "run_binary.hpp"
#include "test_session.hpp"

namespace kingdom {
namespace {

using testing::run_command;

// How far a window's picture lies from the headless one of the same frame: the mean difference of a
// colour channel (0 to 255) over the headless picture's pixels, each read at its place in the window's,
// which may be larger; -1 when either cannot be read.
double picture_distance(const std::string& window_png, const std::string& headless_png) {
  SDL_Surface* a = IMG_Load(window_png.c_str());
  SDL_Surface* b = IMG_Load(headless_png.c_str());
  double distance = -1;
  if (a && b) {
    SDL_Surface* wa = SDL_ConvertSurfaceFormat(a, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_Surface* wb = SDL_ConvertSurfaceFormat(b, SDL_PIXELFORMAT_RGBA32, 0);
    const double scale = std::min(static_cast<double>(wa->w) / wb->w, static_cast<double>(wa->h) / wb->h);
    const int left = static_cast<int>((wa->w - wb->w * scale) / 2),
              top = static_cast<int>((wa->h - wb->h * scale) / 2);
    double sum = 0;
    for (int y = 0; y < wb->h; ++y)
      for (int x = 0; x < wb->w; ++x) {
        const int ax = std::min(wa->w - 1, left + static_cast<int>((x + 0.5) * scale));
        const int ay = std::min(wa->h - 1, top + static_cast<int>((y + 0.5) * scale));
        const auto* pa = static_cast<const Uint8*>(wa->pixels) + ay * wa->pitch + ax * 4;
        const auto* pb = static_cast<const Uint8*>(wb->pixels) + y * wb->pitch + x * 4;
        for (int c = 0; c < 3; ++c) sum += std::abs(pa[c] - pb[c]);
      }
    distance = sum / (3.0 * wb->w * wb->h);
    SDL_FreeSurface(wa);
    SDL_FreeSurface(wb);
  }
  if (a) SDL_FreeSurface(a);
  if (b) SDL_FreeSurface(b);
  return distance;
}

// A window of 1280 x 720 resized as a player maximises it, or sent to full screen and back with F11, shows
// the same picture as the game headless at 1280 x 720: the whole display, letterboxed into the window.
TEST(window_resize_test, a_resized_window_and_one_back_from_full_screen_show_the_whole_display) {
  testing::temp_folder folder;
  const std::string f = folder.path(),
                    control = std::string("python3 ") + KINGDOM_SOURCE + "/tools/window_control.py";
  // Four seconds of the map for the window's change, then the picture.
  std::ofstream(f + "/map.txt") << "frames 120\nshot " << f << "/shot.png\nframes 1\n";
  std::string output;
  ASSERT_EQ(
      run_command(std::string(KINGDOM_BINARY) + " --headless --start new --seed 3 --fresh-folder --script " +
                      f + "/map.txt && mv " + f + "/shot.png " + f + "/headless.png",
                  output),
      0)
      << output;
  const struct {
    const char* change;
    std::string commands;
    const char* renderer;  // a renderer asked for by name, as the path a GPU takes
  } changes[] = {
      {"resized to 1920 x 1080", control + " resize 1920 1080", ""},
      {"F11 twice", control + " key F11 && sleep 0.5 && " + control + " key F11", ""},
      {"drawn with GL, resized to 1400 x 1000", control + " resize 1400 1000", "SDL_RENDER_DRIVER=opengl "},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.change);
    std::remove((f + "/shot.png").c_str());
    std::ofstream(f + "/window.sh") << c.renderer << KINGDOM_BINARY
                                    << " --start new --seed 3 --fresh-folder --script " << f
                                    << "/map.txt &\ngame=$!\n"
                                    << c.commands << "\nwait $game\n";
    output.clear();
    ASSERT_EQ(
        run_command("timeout 120 xvfb-run -a -s '-screen 0 2400x1200x24' sh " + f + "/window.sh", output), 0)
        << output;
    const double distance = picture_distance(f + "/shot.png", f + "/headless.png");
    EXPECT_GE(distance, 0) << output;
    // The same picture but for the smoothing of a scaled copy; a picture drawn for another size differs by
    // far more.
    EXPECT_LT(distance, 8) << output;
  }
}

// The mouse in a resized window lands on the display where the picture shows it: a 1280 x 720 display in a
// window of 1920 x 1200 is drawn 1.5 times larger, 60 px down, so the window's pixel (960, 600) is the
// display's centre.
TEST(window_resize_test, a_click_in_a_resized_window_lands_where_the_picture_shows_it) {
  testing::temp_folder folder;
  const std::string f = folder.path(),
                    control = std::string("python3 ") + KINGDOM_SOURCE + "/tools/window_control.py";
  std::ofstream(f + "/window.sh") << KINGDOM_BINARY << " --start new --seed 3 --fresh-folder --record " << f
                                  << "/input.txt &\ngame=$!\n"
                                  << control << " resize 1920 1200 && sleep 1 && " << control
                                  << " click 960 600 && sleep 0.5\nkill $game\nwait $game\n";
  std::string output;
  ASSERT_EQ(run_command("timeout 120 xvfb-run -a -s '-screen 0 2400x1200x24' sh " + f + "/window.sh", output),
            0)
      << output;
  std::ifstream in(f + "/input.txt");
  const std::string recorded((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(recorded.find("\npress 640 360\n"), std::string::npos) << recorded;
  EXPECT_NE(recorded.find("\nrelease\n"), std::string::npos) << recorded;
}

}  // namespace
}  // namespace kingdom
