/*
 * Pins down the tutorial as a machine of numbered steps: which taps, timers and game moments
 * change the step, where the hint of each step points, and what is drawn on each screen. Every
 * test starts from a new game in a fresh session. Some reach a screen by scripted taps; others
 * write the step and timer straight into the tutorial, or call its hooks directly, to isolate one
 * rule. Drawing is judged from the command list of the last frame, so a frame has to run between a
 * change and the look at its picture.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "castle/army_screen.hpp"
#include "castle/buy_button.hpp"
#include "castle/castle_bot.hpp"
#include "castle/castle_ctr.hpp"
#include "castle/castle_ctr_b.hpp"
#include "data/game_data.hpp"
#include "frontend/tutorial.hpp"
#include "frontend/tutorial_hooks.hpp"
#include "services/add_hooks.hpp"
#include "test_session.hpp"
#include "world/castle.hpp"

namespace kingdom {
namespace {

// A new game on a 1280 x 720 display: the advisor stands in the bottom-right corner of the view.
constexpr const char* tap_advisor = "tap 1200 690";

// The tutorial is found anew on each call of t(), which needs it to exist. SetUp asserts that, and
// a fatal failure there keeps the test body from running.
struct frontend_tutorial_test : ::testing::Test {
  testing::test_session s;
  tutorial& t() { return *s.rt().find<tutorial>(); }
  // Whether this frame's drawing holds the image.
  bool drawn(const char* name) {
    const image_id id = s.rt().image(name);
    for (const draw_command& c : s.rt().last_frame().commands())
      if (c.image == id) return true;
    return false;
  }
  void SetUp() override {
    s.run("frames 1");
    ASSERT_TRUE(s.rt().exists<tutorial>());
  }
};

TEST_F(frontend_tutorial_test, starts_at_step_0_with_its_texts_and_hints) {
  EXPECT_EQ(t().i, 0);
  EXPECT_EQ(t().txt[0], "Your Majesty....");
  EXPECT_EQ(t().txt[10], "Great # Now time to move unit from castle to army. Mark army in castle");
  // Steps 11 to 17 share one text because they differ only in where the hint points.
  for (int k = 11; k <= 17; ++k) EXPECT_EQ(t().txt[k], "And move it to hero. Do it for other units as well");
  EXPECT_EQ(t().txt[19], "Perfect. Time for work. Level up and Attack those rebels !");
  EXPECT_EQ(t().txt[20], "");
  EXPECT_EQ(t().txt[21], "My master... Now you know it all. Revange will be yours !");
  EXPECT_EQ(t().image.xscale, 1.1);
  EXPECT_EQ(t().image.yscale, 1.1);
  EXPECT_EQ(t().x, 1280);
  EXPECT_EQ(t().y, 720);
  // Steps 5 and 18 wait for the castle view, which points them at its strip's doors.
  const double hints[21][2] = {{1170, 630}, {1170, 630}, {1170, 630}, {1170, 630}, {200, 150}, {0, 0},
                               {73, 208},   {320, 430},  {190, 311},  {320, 270},  {30, 385},  {36, 438},
                               {200, 385},  {200, 438},  {360, 388},  {360, 438},  {520, 388}, {520, 438},
                               {0, 0},      {508, 231},  {0, 0}};
  // The first four hints lie 110 left of and 90 above the corner at 1280, 720, on the advisor.
  // Steps 10 to 17 alternate between a castle slot and the hero slot below it, from the pair at
  // 30, 385 and 36, 438 to the one at 520.
  for (int k = 0; k <= 20; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(t().tap_x[static_cast<std::size_t>(k)], hints[k][0]);
    EXPECT_EQ(t().tap_y[static_cast<std::size_t>(k)], hints[k][1]);
  }
}

// The hint to build lies on the strip's build area and the hint to leave on its exit area, not on the other.
TEST_F(frontend_tutorial_test, the_castle_view_points_the_build_and_leave_hints_at_its_strips_doors) {
  s.run("camera 0 0\nscene_tap 100 100\nframes 40");
  const castle_bot* strip = s.rt().find<castle_bot>();
  ASSERT_NE(strip, nullptr);
  const view_state& v = s.rt().view();
  // The castle view's hints are kept relative to the view, so its corner is added before they are
  // compared with the strip's areas.
  const auto hint = [&](std::size_t step) { return point{v.x + t().tap_x[step], v.y + t().tap_y[step]}; };
  const point build = hint(tutorial::build_step), leave = hint(tutorial::leave_step);
  // Each hint is tested against both areas, so swapped hints and overlapping areas would fail
  // alike.
  EXPECT_TRUE(strip->build_area().contains(build.x, build.y)) << build.x << " " << build.y;
  EXPECT_FALSE(strip->exit_area().contains(build.x, build.y)) << build.x << " " << build.y;
  EXPECT_TRUE(strip->exit_area().contains(leave.x, leave.y)) << leave.x << " " << leave.y;
  EXPECT_FALSE(strip->build_area().contains(leave.x, leave.y)) << leave.x << " " << leave.y;
}

TEST_F(frontend_tutorial_test, taps_on_the_advisor_bring_steps_1_to_4_and_then_only_hide_the_hint) {
  s.run("tap 640 60\nframes 1");  // on the map, away from the advisor
  EXPECT_EQ(t().i, 0);
  // The repeated 4 is a fifth tap: it leaves the step alone but still restarts the second during
  // which the hint is hidden.
  for (int expected : {1, 2, 3, 4, 4}) {
    s.run(tap_advisor);
    EXPECT_EQ(t().i, expected);
    // The release came in the tap's second frame; its clock was 33 ms before the present one.
    EXPECT_NEAR(static_cast<double>(t().timer), static_cast<double>(s.rt().now_ms() - 33 + 1000), 1);
  }
}

TEST_F(frontend_tutorial_test, the_hints_of_steps_1_and_2_follow_the_view_at_the_tap) {
  // The camera moves before each of the first two taps, so a hint worked out from an older view
  // would show: step 1 gives 300 + 1170 = 1470, step 2 gives 100 + 1170 = 1270.
  s.run("camera 300 200\nframes 1");
  s.run(tap_advisor);
  EXPECT_EQ(t().tap_x[1], 300 + 1170);
  EXPECT_EQ(t().tap_y[1], 200 + 630);
  s.run("camera 100 50\nframes 1");
  s.run(tap_advisor);
  EXPECT_EQ(t().tap_x[2], 100 + 1170);
  EXPECT_EQ(t().tap_y[2], 50 + 630);
  // This tap moves to step 3 without renewing its hint, which keeps the place it got while the
  // view was at 0, 0.
  s.run(tap_advisor);
  EXPECT_EQ(t().i, 3);
  EXPECT_EQ(t().tap_x[3], 1170);  // taken at creation
  EXPECT_EQ(t().tap_y[3], 630);
  EXPECT_EQ(t().x, 100 + 1280);  // the advisor keeps to the view's corner
  EXPECT_EQ(t().y, 50 + 720);
}

TEST_F(frontend_tutorial_test, the_band_hint_waits_2400_ms_and_hides_for_a_second_after_a_tap) {
  EXPECT_TRUE(drawn("spr_tutorial"));
  EXPECT_FALSE(drawn("spr_tap"));
  // The looks fall at 2300 and 2450 ms, either side of 2400, and after the tap at 900 and 1050 ms,
  // either side of 1000. The margins are wider than one 33 ms frame, so rounding to frames cannot
  // change the result.
  s.run("ms 2300");
  EXPECT_FALSE(drawn("spr_tap"));
  s.run("ms 150");
  EXPECT_TRUE(drawn("spr_tap"));
  s.run(tap_advisor);
  s.run("ms 900");
  EXPECT_FALSE(drawn("spr_tap"));
  s.run("ms 150");
  EXPECT_TRUE(drawn("spr_tap"));
}

TEST_F(frontend_tutorial_test, the_hint_pulses_from_1_down_to_0_52_every_25_frames) {
  // SetUp has already run a frame, so the pulse is put back to its start. It loses 0.02 a frame:
  // 24 frames take it to 1 - 0.48 = 0.52, and the 25th sets it back to exactly 1.
  t().alph = 1;
  double lowest = 1;
  for (int frame = 1; frame <= 24; ++frame) {
    s.run("frames 1");
    EXPECT_NEAR(t().alph, 1 - 0.02 * frame, 1e-9);
    lowest = t().alph;
  }
  EXPECT_NEAR(lowest, 0.52, 1e-9);
  s.run("frames 1");
  EXPECT_EQ(t().alph, 1);
}

TEST_F(frontend_tutorial_test, stacks_selected_at_step_10_run_the_hints_on_by_themselves_to_18) {
  // The step is set by hand, so no castle or stack is needed; the hook moves it to 11 and starts
  // the clock.
  t().i = 10;
  tutorial_label_drawn_selected(s.rt());
  const std::int64_t selected = s.rt().now_ms();
  ASSERT_EQ(t().i, 11);
  // Indexed by step, with room for 0 to 18.
  std::int64_t reached[19] = {};
  // Step 18 is due at 1800 + 6 * 1000 = 7800 ms, so ten seconds also leave time to see that the
  // steps stop there.
  while (s.rt().now_ms() - selected < 10000) {
    const int before = t().i;
    s.run("frames 1");
    // The 33 ms come off because the step changed by the clock that frame began with, one frame
    // before the present one.
    if (t().i != before) reached[t().i] = s.rt().now_ms() - 33 - selected;
  }
  EXPECT_EQ(t().i, 18);
  // 1800 ms after step 11 began, then one step a second; each deadline is seen within a frame.
  for (int k = 12; k <= 18; ++k) {
    // Each wait starts when the one before was noticed, so the lateness adds up by at most a frame
    // a step: step 12 may come from 1800 to 1834 ms, step 18 from 7800 to 7800 + 34 * 7 = 8038 ms.
    SCOPED_TRACE(k);
    EXPECT_GE(reached[k], 1800 + 1000 * (k - 12));
    EXPECT_LE(reached[k], 1800 + 1000 * (k - 12) + 34 * (k - 11));
  }
}

TEST_F(frontend_tutorial_test, on_the_map_steps_5_to_18_draw_nothing) {
  for (int step : {5, 11, 18}) {
    SCOPED_TRACE(step);
    t().i = step;
    // A timer of 0 is long past, so a missing hint is due to the step and not to the wait after a
    // tap.
    t().timer = 0;
    s.run("frames 1");
    EXPECT_EQ(t().showing(), tutorial::band::none);
    EXPECT_FALSE(drawn("spr_tutorial"));
    EXPECT_FALSE(drawn("spr_tap"));
  }
  // Step 19 belongs to the map, and its band and hint show that the same set-up can draw them.
  t().i = 19;
  s.run("frames 1");
  EXPECT_EQ(t().showing(), tutorial::band::bottom);
  EXPECT_TRUE(drawn("spr_tap"));
}

TEST_F(frontend_tutorial_test, the_status_bar_stands_over_the_top_band_and_the_words_keep_clear_of_it) {
  s.run("camera 0 0\nscene_tap 100 100");
  for (int frame = 0; frame < 300 && !s.rt().exists<castle_ctr>(); ++frame) s.run("frames 1");
  ASSERT_TRUE(s.rt().exists<castle_ctr>());
  const game_data& player = *s.rt().find<game_data>();
  // The order matters: the build screen is reached from the castle view by a tap on its strip.
  for (bool build_screen : {false, true}) {
    SCOPED_TRACE(build_screen ? "the build screen" : "the castle view");
    if (build_screen) s.run("scene_tap 600 390");
    s.run("frames 1");
    ASSERT_EQ(t().showing(), tutorial::band::top);
    const draw_list& d = s.rt().last_frame();
    const view_state& v = s.rt().view();
    const image_id band = s.rt().image("spr_pixel_wh");
    // The gold is recognised by its number as text, and stands here for the whole status bar.
    const std::string gold = std::to_string(player.gold[1]);
    const std::string words = t().txt[static_cast<std::size_t>(t().i)];
    // The build screen's banner at the top keeps its place; the band stands under it, else at the top.
    const rect ad = advert_banner_in_view(s.rt());
    EXPECT_EQ(ad.empty(), !build_screen);
    const double band_top = build_screen ? ad.bottom : v.y;
    // These are places in the draw list, where a later command is painted over an earlier one; -1
    // means not found.
    int band_at = -1, gold_at = -1;
    for (std::size_t k = 0; k < d.commands().size(); ++k) {
      const draw_command& c = d.commands()[k];
      // The band is known by its image, its top edge and its height of a fifth of the view, which
      // together tell it from other uses of the same stretched image.
      if (c.what == draw_command::type::stretched && c.image == band && c.y == band_top &&
          c.yscale == 0.2 * v.h)
        band_at = static_cast<int>(k);
      if (c.what != draw_command::type::text) continue;
      if (d.text_of(c) == gold) gold_at = static_cast<int>(k);
      if (d.text_of(c) == words) {
        // The words are centred on c.x, so their right edge is half the scaled wrap width further
        // on, and it must not pass the left end of the status bar.
        EXPECT_LE(c.x + c.style.wrap_width * c.style.scale / 2, player.status_bar_left());
      }
    }
    ASSERT_GE(band_at, 0);
    EXPECT_GT(gold_at, band_at) << "the gold is drawn under the band";
  }
}

// Over the recruitment panel the band still speaks ("buy one"), and the panel's title, the unit's name,
// stands under the band rather than behind it.
TEST_F(frontend_tutorial_test, the_top_band_leaves_the_recruitment_panels_title_in_sight) {
  s.run("camera 0 0\nscene_tap 100 100");
  for (int frame = 0; frame < 300 && !s.rt().exists<castle_ctr>(); ++frame) s.run("frames 1");
  ASSERT_TRUE(s.rt().exists<castle_ctr>());
  // Builds the first dwelling by the player's own route: the strip's build area, the icon, then
  // buy, which leads back to the castle view. The next tap, on that dwelling, opens the
  // recruitment panel.
  s.run("scene_tap 600 390\nframes 1\nscene_tap 73 208\nframes 1\nscene_tap 320 430\nframes 1");
  s.run("scene_tap 190 311\nframes 2");
  ASSERT_TRUE(s.rt().exists<army_screen>());
  ASSERT_EQ(t().showing(), tutorial::band::top);
  const draw_list& d = s.rt().last_frame();
  const view_state& v = s.rt().view();
  const image_id band = s.rt().image("spr_pixel_wh");
  // Both start below any real position, so the two assertions after the loop catch a band or title
  // that was not drawn.
  double band_bottom = -1, title_top = -1;
  for (const draw_command& c : d.commands()) {
    // The image is stretched from a unit height, so yscale is the band's height and y + yscale its
    // bottom edge.
    if (c.what == draw_command::type::stretched && c.image == band && c.yscale == 0.2 * v.h)
      band_bottom = c.y + c.yscale;
    // The title stands on its bottom edge; a line of the fonts is about 1.17 times their size.
    if (c.what == draw_command::type::text && d.text_of(c) == "peasant")
      title_top = c.y - 1.17 * font_size(c.face) * c.style.scale;
  }
  ASSERT_GT(band_bottom, 0) << "no band";
  ASSERT_GT(title_top, 0) << "no title";
  EXPECT_GE(title_top, band_bottom);
}

TEST_F(frontend_tutorial_test, a_hint_is_drawn_only_on_the_screen_where_what_it_points_at_stands) {
  struct hint_case {
    int step;
    bool drawn;
  };
  // Writes the step after the screen is open, so whatever step the opening hooks left does not
  // matter. The band must show in every case; only the hint depends on the step.
  const auto check = [&](const char* screen, std::initializer_list<hint_case> cases) {
    for (const hint_case& c : cases) {
      SCOPED_TRACE(std::string(screen) + ", step " + std::to_string(c.step));
      t().i = c.step;
      // Without this the wait after a tap could hide a hint that the screen does allow.
      t().timer = 0;
      s.run("frames 1");
      EXPECT_EQ(t().showing(), tutorial::band::top);
      EXPECT_EQ(drawn("spr_tap"), c.drawn);
    }
  };
  // Marks the first dwelling as built, so that it can be tapped in the castle view without buying
  // it first.
  s.rt().find<castle>()->building[dwelling_id{1}] = 1;
  s.run("camera 0 0\nscene_tap 100 100");
  for (int frame = 0; frame < 300 && !s.rt().exists<castle_ctr>(); ++frame) s.run("frames 1");
  ASSERT_TRUE(s.rt().exists<castle_ctr>());
  // The strip's build area, the first dwelling and the strip's cells are the castle view's; the buy
  // area stands only on the recruitment panel, the icons and the buy button only on the build screen.
  check("the castle view",
        {{5, true}, {8, true}, {10, true}, {6, false}, {7, false}, {9, false}, {19, false}});
  s.run("scene_tap 180 330");
  ASSERT_TRUE(s.rt().exists<army_screen>());
  check("the recruitment panel", {{9, true}, {10, true}});
  // The first tap leaves the recruitment panel and the second lands on the strip's build area.
  s.run("scene_tap 490 310\nscene_tap 600 390");
  ASSERT_TRUE(s.rt().exists<castle_ctr_b>());
  // At step 19 the text asks to attack the rebels on the map: no hint lands on a dwelling's card.
  check("the build screen", {{6, true}, {7, false}, {8, false}, {10, false}, {19, false}});
  // The first dwelling is already built, so an unbuilt one is needed to bring up the buy button,
  // which stays after the release.
  s.run("scene_press 260 180\nframes 2\nrelease\nframes 1");  // the second dwelling's card, unbuilt
  ASSERT_TRUE(s.rt().exists<buy_button>());
  check("the build screen's information panel", {{7, true}});
}

// Calls each hook on the bare map, without the screen it belongs to, so a row depends on nothing
// but the step. The rows include steps a hook must leave alone: closing the castle view moves 12
// and 18 on to 19 but keeps 11, and a paid stack counts at 9 but not at 8 or 10.
TEST_F(frontend_tutorial_test, the_hooks_move_the_step_as_their_moments_say) {
  struct hook_case {
    const char* moment;
    std::function<void(runtime&)> hook;
    int from, to;
  };
  const std::function<void(runtime&)> opened = tutorial_castle_view_opened,
                                      closed = tutorial_castle_view_closed,
                                      selected = tutorial_label_drawn_selected,
                                      build = tutorial_build_screen_opened, buy = tutorial_buy_button_created,
                                      recruit = tutorial_recruitment_opened, paid = tutorial_stack_paid;
  const hook_case table[] = {
      {"castle view opens", opened, 0, 5},
      {"castle view opens", opened, 4, 5},
      {"castle view opens", opened, 5, 5},
      {"castle view opens", opened, 6, 8},
      {"castle view opens", opened, 7, 8},
      {"castle view opens", opened, 8, 8},
      {"castle view opens", opened, 12, 12},
      {"castle view closes", closed, 11, 11},
      {"castle view closes", closed, 12, 19},
      {"castle view closes", closed, 18, 19},
      {"castle view closes", closed, 5, 5},
      {"label selected", selected, 9, 9},
      {"label selected", selected, 10, 11},
      {"label selected", selected, 11, 11},
      {"build screen opens", build, 0, 6},
      {"build screen opens", build, 5, 6},
      {"build screen opens", build, 8, 8},
      {"buy button made", buy, 6, 7},
      {"buy button made", buy, 2, 7},
      {"buy button made", buy, 8, 8},
      {"recruitment opens", recruit, 8, 9},
      {"recruitment opens", recruit, 7, 7},
      {"recruitment opens", recruit, 10, 10},
      {"stack paid", paid, 9, 10},
      {"stack paid", paid, 8, 8},
      {"stack paid", paid, 10, 10},
  };
  for (const hook_case& c : table) {
    SCOPED_TRACE(std::string(c.moment) + " at " + std::to_string(c.from));
    t().i = c.from;
    // A scale that the hooks do not set themselves, so any hook that touches it gives itself away.
    t().image.xscale = -0.7;
    c.hook(s.rt());
    EXPECT_EQ(t().i, c.to);
    // Only the closing that moves on to step 19 gives the advisor back its size.
    EXPECT_EQ(t().image.xscale, c.to == 19 ? 1.1 : -0.7);
  }
}

// The hooks receive the battle's origin, here 300, 200, and add a fixed offset to it: at the start
// 300 + 595 = 895 and 200 + 219 = 419.
TEST_F(frontend_tutorial_test, a_battle_at_any_step_moves_to_20_and_its_hooks_place_the_hint) {
  for (int from : {0, 4, 11, 19}) {
    t().i = from;
    tutorial_battle_started(s.rt(), 300, 200);
    EXPECT_EQ(t().i, 20);
    EXPECT_EQ(t().tap_x[20], 895);
    EXPECT_EQ(t().tap_y[20], 419);
  }
  struct hint_case {
    void (*hook)(runtime&, double, double);
    double x, y;
  };
  // In turn the hint goes to the attack button, the magic book, the first spell and the enemy
  // again. Each hook overwrites the hint of step 20 and leaves the step as it is, so they may come
  // in any order.
  for (const hint_case& c :
       {hint_case{tutorial_stack_released, 280, 334}, hint_case{tutorial_attack_released, 43, 430},
        hint_case{tutorial_magic_pressed, 185, 122}, hint_case{tutorial_spell_released, 595, 219}}) {
    c.hook(s.rt(), 300, 200);
    EXPECT_EQ(t().i, 20);
    EXPECT_EQ(t().tap_x[20], 300 + c.x);
    EXPECT_EQ(t().tap_y[20], 200 + c.y);
  }
}

TEST_F(frontend_tutorial_test, its_end_places_the_bottom_banner_and_reports_once) {
  EXPECT_TRUE(tutorial_running(s.rt()));
  // No banner is up while a new game's tutorial runs; ending it places one at once, without a
  // frame in between.
  EXPECT_FALSE(s.game().adverts().banner().has_value());
  end_tutorial(s.rt());
  EXPECT_FALSE(tutorial_running(s.rt()));
  ASSERT_TRUE(s.game().adverts().banner().has_value());
  EXPECT_EQ(s.game().adverts().banner()->x, 0);
  EXPECT_EQ(s.game().adverts().banner()->y, 640);
  // Without a tutorial every hook does nothing.
  end_tutorial(s.rt());
  tutorial_castle_view_opened(s.rt());
  tutorial_battle_started(s.rt(), 0, 0);
  // Two frames run with no tutorial left, so a late report would still be counted.
  s.run("frames 2");
  const auto& events = s.game().analytics().events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].first, "Game_event");
  EXPECT_EQ(events[0].second, "Tutorial_end");
  // The dump shows the missing tutorial as null, which is how the session's scripts can tell that
  // it has ended.
  EXPECT_NE(s.dump().find("\"tutorial\": null"), std::string::npos);
}

}  // namespace
}  // namespace kingdom
