/*
 * Plays the intro from the menu's new game button to the world map and checks its six framings,
 * numbered 0 to 5, for coverage, timing and position. intro_session() brings a test to the point
 * where the intro has started, and the tests then advance frames and read the intro object or the
 * drawn commands. The intro disappears when it ends, so loops that run to its end look it up again
 * after a frame.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "frontend/intro.hpp"
#include "frontend/menu.hpp"
#include "frontend/tutorial.hpp"
#include "platform/runtime/view_culling.hpp"
#include "shell/reading_size.hpp"
#include "test_session.hpp"

namespace kingdom {
namespace {

// A menu with the intro just started by the new game button.
std::unique_ptr<testing::test_session> intro_session(double w = 1280, double h = 720) {
  // The first frame runs before the tap, which is placed from the view's size and not the
  // display's, as the two can differ.
  auto s = std::make_unique<testing::test_session>(start_mode::menu, w, h);
  s->run("frames 1");
  const view_state& v = s->rt().view();
  s->run("scene_tap " + std::to_string(v.w / 2) + " " + std::to_string(v.h * 0.9));
  return s;
}

// The two phones' pages too (915 x 412 and 844 x 390 CSS px, 720 units tall); the picture's frame line stays
// beyond every edge.
TEST(frontend_intro_test, every_framing_fills_the_display_at_16_9_19_5_9_and_4_3_under_the_hurry_hint) {
  for (const auto& [w, h] : {std::pair{1280.0, 720.0}, std::pair{2340.0, 1080.0}, std::pair{960.0, 720.0},
                             std::pair{1599.0, 720.0}, std::pair{1558.0, 720.0}}) {
    auto s = intro_session(w, h);
    const image_registry& images = s->host().images();
    std::vector<bool> seen(6, false);
    // The intro takes about 21 s, some 640 frames of 33 ms, so 800 is enough and still ends the
    // loop if it hangs.
    for (int frame = 0; frame < 800 && s->rt().exists<intro>(); ++frame) {
      s->run("frames 1");
      const intro* in = s->rt().find<intro>();
      // The frame just run may have been the one that ended the intro.
      if (!in) break;
      const view_state& v = s->rt().view();
      // Converts display edges to scene coordinates, in which the drawn picture is measured.
      const port_fit fit = port_fit::of(v, w, h);
      bool drawn = false, hinted = false;
      for (const draw_command& c : s->rt().last_frame().commands()) {
        if (c.what == draw_command::type::text && s->rt().last_frame().text_of(c) == intro::hurry_hint) {
          hinted = true;
          // The hint's size after scaling must reach the reading size for this display; the tiny
          // tolerance absorbs floating point rounding.
          EXPECT_GE(font_size(c.face) * c.style.scale, reading_pixels * reading_unit(s->rt()) - 1e-9);
        }
        if (c.what != draw_command::type::image || c.image != in->image.index) continue;
        drawn = true;
        const rect box = reach_of(c, images);
        // The frame line's width grows with the picture's scale. Half a pixel of slack is allowed.
        const double frame_line = intro::border * c.xscale - 0.5;
        EXPECT_LE(box.left, fit.scene_x(v, 0) - frame_line) << w << "x" << h << " framing " << in->i;
        EXPECT_LE(box.top, fit.scene_y(v, 0) - frame_line) << w << "x" << h << " framing " << in->i;
        EXPECT_GE(box.right, fit.scene_x(v, w) + frame_line) << w << "x" << h << " framing " << in->i;
        EXPECT_GE(box.bottom, fit.scene_y(v, h) + frame_line) << w << "x" << h << " framing " << in->i;
      }
      EXPECT_TRUE(drawn && hinted) << w << "x" << h << " frame " << frame;
      seen[static_cast<std::size_t>(in->i)] = true;
    }
    for (int i = 0; i < 6; ++i)
      EXPECT_TRUE(seen[static_cast<std::size_t>(i)]) << w << "x" << h << " framing " << i;
  }
}

// Records when the framing number changes and measures the gaps on the game's clock. The limit of
// 30000 ms stops the loop if the intro never ends.
TEST(frontend_intro_test, untouched_the_framings_last_three_seconds_each_and_the_last_six) {
  auto s = intro_session();
  const intro* in = s->rt().find<intro>();
  ASSERT_NE(in, nullptr);
  const std::int64_t started = s->rt().now_ms();
  std::vector<std::int64_t> reached;  // when each framing from 1 on began, from the intro's start
  int last = 0;
  while (s->rt().scene_name() == "menu" && s->rt().now_ms() - started < 30000) {
    s->run("frames 1");
    if (const intro* now = s->rt().find<intro>(); now && now->i != last) {
      last = now->i;
      reached.push_back(s->rt().now_ms() - started);
    }
  }
  const std::int64_t ended = s->rt().now_ms() - started;
  ASSERT_EQ(reached.size(), 5u);
  // Each deadline is passed within one frame of 33 ms.
  for (std::size_t k = 0; k < reached.size(); ++k) {
    // A framing's lateness carries over to the next, so the allowance grows by a frame each time:
    // framing 3 must begin between 9000 and 9102 ms.
    EXPECT_GE(reached[k], 3000 * static_cast<std::int64_t>(k + 1));
    EXPECT_LE(reached[k], 3000 * static_cast<std::int64_t>(k + 1) + 34 * static_cast<std::int64_t>(k + 1));
  }
  EXPECT_GE(ended - reached[4], 6000);
  EXPECT_LE(ended - reached[4], 6000 + 34);
  // Five framings of 3000 ms and a last one of 6000 make 21000; six late frames add at most 204.
  EXPECT_NEAR(static_cast<double>(ended), 21000, 250);
  EXPECT_EQ(s->rt().scene_name(), "main_map");
}

// The press is not released, so holding alone must carry the intro through all its framings.
TEST(frontend_intro_test, a_held_pointer_passes_the_whole_intro_in_well_under_a_second) {
  auto s = intro_session();
  const std::int64_t started = s->rt().now_ms();
  s->run("press 300 300");
  int frames = 0;
  while (s->rt().scene_name() == "menu" && frames < 100) {
    s->run("frames 1");
    ++frames;
  }
  EXPECT_EQ(s->rt().scene_name(), "main_map");
  EXPECT_LT(s->rt().now_ms() - started, 500);
}

// Each framing puts its point at the display's origin and fills the display's width up to the picture's right
// edge, the frame line of `intro::border` picture pixels round the picture kept past both display edges.
TEST(frontend_intro_test, each_framing_puts_its_point_at_the_origin_and_fills_the_display_width) {
  struct framing {
    int i;
    double point_x, point_y;
    bool close_up;
  };
  // Picture 800 px wide on a display 1280 px wide; framing 4 is the doubled close-up.
  const framing table[] = {{1, 0, 110, false},
                           {2, 217, 113, false},
                           {3, 208, 236, false},
                           {4, 0, 323, true},
                           {5, 143, 380, false}};
  constexpr double b = intro::border;
  auto s = intro_session();
  intro* in = s->rt().find<intro>();
  // The opening framing fits the picture's width without its border on both sides: 800 - 2 * b
  // picture pixels over 1280.
  EXPECT_DOUBLE_EQ(in->magnitude, 1280.0 / (800 - 2 * b));
  EXPECT_DOUBLE_EQ(in->image.xscale, in->magnitude);
  EXPECT_DOUBLE_EQ(in->x, -b * in->magnitude);
  EXPECT_DOUBLE_EQ(in->y, -b * in->magnitude);
  for (const framing& f : table) {
    SCOPED_TRACE(f.i);
    const std::int64_t now = s->rt().now_ms();
    // Moves the deadline into the past, so that one frame advances one framing without waiting
    // three seconds.
    in->timer = now - 1;  // its deadline has passed
    s->run("frames 1");
    ASSERT_EQ(in->i, f.i);
    // What is left of the picture to the right of the point fills the width: framing 2 spreads 800
    // - 217 - 2 * b pixels over 1280. The close-up doubles that scale.
    const double streach = (f.close_up ? 2 : 1) * 1280.0 / (800 - f.point_x - 2 * b);
    EXPECT_DOUBLE_EQ(in->streach, streach);
    EXPECT_DOUBLE_EQ(in->image.xscale, streach);
    EXPECT_DOUBLE_EQ(in->image.yscale, streach);
    // Shifting by the scaled point, border included, brings it to the origin.
    EXPECT_DOUBLE_EQ(in->x, -(f.point_x + b) * streach);
    EXPECT_DOUBLE_EQ(in->y, -(f.point_y + b) * streach);
    // The new deadline counts from the time read before the frame, not from the old deadline.
    EXPECT_EQ(in->timer, now + 3000);
  }
}

// The view stays 1280 wide here, so the scale must come from the display's 720 and not from the
// view.
TEST(frontend_intro_test, a_portrait_display_scales_the_intro_to_its_reported_width) {
  auto s = intro_session(720, 1280);
  const intro* in = s->rt().find<intro>();
  ASSERT_NE(in, nullptr);
  EXPECT_EQ(s->rt().view().w, 1280);
  EXPECT_DOUBLE_EQ(in->magnitude, 720.0 / (800 - 2 * intro::border));
}

TEST(frontend_intro_test, its_end_leaves_the_menu_for_the_world_with_the_tutorial_at_step_0) {
  auto s = intro_session();
  // The press is held past the intro's end and released in the world, where the tutorial must
  // still be at step 0.
  s->run("press 300 300\nframes 30\nrelease\nframes 1");
  ASSERT_EQ(s->rt().scene_name(), "main_map");
  EXPECT_FALSE(s->rt().exists<menu>());
  EXPECT_FALSE(s->rt().exists<intro>());
  const tutorial* t = s->rt().find<tutorial>();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->i, 0);
  EXPECT_TRUE(t->persistent);
  // A new game starts without a banner, and the music plays on.
  EXPECT_FALSE(s->game().adverts().banner().has_value());
  EXPECT_EQ(s->game().adverts().initialisations(), 2);
  EXPECT_TRUE(s->rt().host().audio().is_playing("music_bcg"));
}

}  // namespace
}  // namespace kingdom
