#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/letterbox.hpp"
#include "platform/sdl/sdl_platform.hpp"
#include "test_session.hpp"

namespace kingdom {
namespace {

// The game's display of 1280 x 720 in windows of other sizes and aspects, each with where the display
// lies in it, worked out by hand.
struct window_case {
  const char* name;
  int w, h;
  double scale, left, top;
};
const window_case windows[] = {
    {"its own size", 1280, 720, 1, 0, 0},
    {"taller: bars above and below", 1280, 1000, 1, 0, 140},
    {"wider: bars left and right", 1920, 720, 1, 320, 0},
    {"twice as large", 2560, 1440, 2, 0, 0},
    {"full screen on a 16:10 screen", 1920, 1200, 1.5, 0, 60},
    {"a square, smaller: the corner on a whole pixel", 1000, 1000, 0.78125, 0, 218},
};

TEST(window_pointer_test, the_letterbox_centres_the_whole_display_and_maps_window_points_back) {
  for (const window_case& c : windows) {
    SCOPED_TRACE(c.name);
    const letterbox box = letterbox::fit(1280, 720, c.w, c.h);
    EXPECT_DOUBLE_EQ(box.scale, c.scale);
    EXPECT_DOUBLE_EQ(box.left, c.left);
    EXPECT_DOUBLE_EQ(box.top, c.top);
    // The window's centre, the display's top-left corner, and a point 40 window pixels above and left of
    // it, on a bar where there is one.
    const struct {
      double px, py, x, y;
    } points[] = {
        {c.w / 2.0, c.h / 2.0, (c.w / 2.0 - c.left) / c.scale, (c.h / 2.0 - c.top) / c.scale},
        {c.left, c.top, 0, 0},
        {c.left - 40, c.top - 40, -40 / c.scale, -40 / c.scale},
    };
    for (const auto& p : points) {
      const letterbox::point on = box.on_display(p.px / c.w, p.py / c.h, c.w, c.h);
      EXPECT_NEAR(on.x, p.x, 1e-9) << p.px << ", " << p.py;
      EXPECT_NEAR(on.y, p.y, 1e-9) << p.px << ", " << p.py;
    }
  }
  // A window with no size yet paints and maps one to one.
  const letterbox none = letterbox::fit(1280, 720, 0, 0);
  EXPECT_EQ(none.scale, 1);
  EXPECT_EQ(none.left, 0);
  EXPECT_EQ(none.top, 0);
}

// Where the pointer is after the window takes the events pushed, in display pixels.
struct pointer_place {
  bool taken = false;
  double x = 0, y = 0;
};
pointer_place after(sdl_platform& host, SDL_Event e) {
  pointer_place place;
  input_state live;
  if (SDL_PushEvent(&e) != 1) return place;
  host.pump_events(&live);
  place = {true, live.raw_x, live.raw_y};
  if (e.type == SDL_FINGERDOWN) {
    e.type = SDL_FINGERUP;
    if (SDL_PushEvent(&e) != 1) place.taken = false;
    host.pump_events(&live);
  }
  return place;
}

// A window resized to another aspect, on SDL's dummy display: a finger (a share of the window) and the
// mouse (the window's points) at one place of the window land on one point of the display, on the bars
// too, where they lie off it. Both on the path a GPU takes (a renderer asked for by name: SDL's software
// one, which the dummy display has) and on the one this machine picks.
TEST(window_pointer_test, a_finger_and_the_mouse_land_where_the_letterboxed_window_shows_the_display) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  for (const char* driver : {"software", ""}) {
    SCOPED_TRACE(std::string("SDL_RENDER_DRIVER=") + driver);
    if (*driver)
      ::setenv("SDL_RENDER_DRIVER", driver, 1);
    else
      ::unsetenv("SDL_RENDER_DRIVER");
    testing::temp_folder saves;
    sdl_platform::settings settings;
    settings.asset_folder = KINGDOM_ASSETS;
    settings.save_folder = saves.path();
    std::string error;
    std::unique_ptr<sdl_platform> host = sdl_platform::open(settings, error);
    ASSERT_NE(host, nullptr) << error;
    ASSERT_EQ(host->display_w(), 1280);
    ASSERT_EQ(host->display_h(), 720);
    for (const window_case& c : windows) {
      SCOPED_TRACE(c.name);
      SDL_SetWindowSize(host->window(), c.w, c.h);
      host->pump_events(nullptr);
      int w = 0, h = 0;
      SDL_GetWindowSize(host->window(), &w, &h);
      ASSERT_EQ(w, c.w);
      ASSERT_EQ(h, c.h);
      // The display's centre, a point near its top-left corner, and one on a bar where there is one.
      struct place {
        int px, py;
      };
      std::vector<place> points = {{c.w / 2, c.h / 2},
                                   {static_cast<int>(c.left) + 8, static_cast<int>(c.top) + 8}};
      if (c.left > 0) points.push_back({static_cast<int>(c.left) - 20, c.h / 2});
      if (c.top > 0) points.push_back({c.w / 2, static_cast<int>(c.top) - 20});
      for (const auto& p : points) {
        SCOPED_TRACE(std::to_string(p.px) + ", " + std::to_string(p.py));
        const double x = (p.px - c.left) / c.scale, y = (p.py - c.top) / c.scale;
        {
          SDL_Event finger{};
          finger.type = SDL_FINGERDOWN;
          finger.tfinger.touchId = 1;
          finger.tfinger.fingerId = 1;
          finger.tfinger.x = static_cast<float>(p.px) / c.w;
          finger.tfinger.y = static_cast<float>(p.py) / c.h;
          const pointer_place touched = after(*host, finger);
          ASSERT_TRUE(touched.taken) << SDL_GetError();
          EXPECT_NEAR(touched.x, x, 0.01);
          EXPECT_NEAR(touched.y, y, 0.01);
        }
        SDL_Event mouse{};
        mouse.type = SDL_MOUSEMOTION;
        mouse.motion.windowID = SDL_GetWindowID(host->window());
        mouse.motion.x = p.px;
        mouse.motion.y = p.py;
        const pointer_place moved = after(*host, mouse);
        ASSERT_TRUE(moved.taken) << SDL_GetError();
        EXPECT_NEAR(moved.x, x, 0.01);
        EXPECT_NEAR(moved.y, y, 0.01);
      }
    }
    host.reset();
  }
  ::unsetenv("SDL_RENDER_DRIVER");
  ::unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
}  // namespace kingdom
