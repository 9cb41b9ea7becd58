#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "battle_session.hpp"
#include "castle/castle_ctr_b.hpp"
#include "castle_session.hpp"
#include "platform/runtime/view_culling.hpp"
#include "test_session.hpp"

namespace kingdom {
namespace {

constexpr int knight = 5, troll = 22;

// What a 1280 x 720 display shows round the 640 x 480 battle view, in scene units: two bars of 106 units,
// each wholly covered by a picture of the screen's own side art, painted there and nowhere in the view.
void expect_sides_fill_the_bars(testing::test_session& s, const std::string& screen) {
  runtime& rt = s.rt();
  const image_registry& images = s.host().images();
  const view_state& v = rt.view();
  const port_fit fit = port_fit::of(v, rt.display_w(), rt.display_h());
  const rect bars[2] = {{fit.scene_x(v, 0), v.y, v.x, v.y + v.h},
                        {v.x + v.w, v.y, fit.scene_x(v, rt.display_w()), v.y + v.h}};
  if (bars[0].right - bars[0].left <= 100) {
    ADD_FAILURE() << screen << ": no bars beside the view to look at";
    return;
  }
  bool covered[2] = {false, false};
  for (const draw_command& c : rt.last_frame().commands()) {
    if (!c.beside_view) continue;
    const std::string name(rt.info(c.image).name);
    EXPECT_EQ(name.substr(name.size() - 5), "_side") << screen << ": " << name;
    const rect box = reach_of(c, images);
    EXPECT_TRUE(box.right <= v.x || box.left >= v.x + v.w)
        << screen << ": " << name << " reaches into the view";
    EXPECT_TRUE(may_show(c, images, v, rt.display_w(), rt.display_h())) << screen << ": " << name;
    for (int side = 0; side < 2; ++side)
      covered[side] = covered[side] || (box.left <= bars[side].left && box.right >= bars[side].right &&
                                        box.top <= bars[side].top && box.bottom >= bars[side].bottom);
  }
  EXPECT_TRUE(covered[0]) << screen << ": the left bar";
  EXPECT_TRUE(covered[1]) << screen << ": the right bar";
}

TEST(view_sides_test, the_bars_beside_the_battle_view_show_each_screens_own_sides_and_only_them) {
  {
    testing::battle_session b;
    b.open(testing::with({{1, {knight, 100}}}), testing::with({{2, {troll, 100}}}));
    b.frames(2);
    expect_sides_fill_the_bars(b.s, "battle");
  }
  testing::castle_session c;
  ASSERT_TRUE(c.walk_in());
  c.s.run("frames 1");
  expect_sides_fill_the_bars(c.s, "castle view");
  ASSERT_TRUE(c.tap_build_area());
  c.s.run("frames 1");
  ASSERT_TRUE(c.rt().exists<castle_ctr_b>());
  expect_sides_fill_the_bars(c.s, "build screen");
}

// Where in the band under the view no picture beside the view that the backend paints lies, of points
// spread across it; and which pictures beside the view reach into the view. Empty when the band is filled and
// the view left alone.
std::string band_under_the_view_gaps(runtime& rt, const image_registry& images) {
  const view_state& v = rt.view();
  const port_fit fit = rt.fit();
  const double left = fit.scene_x(v, 0), right = fit.scene_x(v, rt.display_w());
  const double top = v.y + v.h, bottom = fit.scene_y(v, rt.display_h());
  if (bottom - top < 20) return "no band under the view";
  std::string gaps;
  constexpr int across = 24;
  for (int i = 0; i <= across; ++i) {
    const double x = left + (right - left) * i / across;
    for (const double y : {top + 0.5, (top + bottom) / 2, bottom - 0.5}) {
      bool covered = false;
      for (const draw_command& c : rt.last_frame().commands())
        if (c.beside_view && reach_of(c, images).contains(x, y) &&
            may_show(c, images, v, rt.display_w(), rt.display_h(), rt.host().safe_insets()))
          covered = true;
      if (!covered) gaps += " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    }
  }
  for (const draw_command& c : rt.last_frame().commands()) {
    if (!c.beside_view) continue;
    const rect box = reach_of(c, images);
    const bool beside = box.right <= v.x + 1e-6 || box.left >= v.x + v.w - 1e-6 || box.top >= top - 1e-6;
    if (!beside && c.what == draw_command::type::image)
      gaps += " " + std::string(rt.info(c.image).name) + " reaches into the view";
  }
  return gaps;
}

// The iPhone-sized phone held with its notch to one side: the 640 x 480 screens stand above its home bar,
// and the band of 21 CSS px under them continues their art, as the bars beside them do.
TEST(view_sides_test, the_band_under_the_view_above_a_home_bar_continues_each_screens_art) {
  const double u = 720.0 / 390;
  testing::temp_folder saves;
  const std::string copy = "cp '" KINGDOM_SOURCE "/docs/screens/tour/qor.dat' '" + saves.path() + "/'";
  ASSERT_EQ(std::system(copy.c_str()), 0);
  struct screen {
    const char* name;
    const char* script;
  };
  for (const char* road : {"castle", "battle"}) {
    testing::test_session s(start_mode::continue_game, 1558, 720, 3, saves.path(),
                            display_insets{47 * u, 0, 47 * u, 21 * u});
    s.game().adverts().set_density(u);
    const std::string which = road;
    const std::vector<screen> screens =
        which == "castle"
            ? std::vector<screen>{{"castle view", "frames 3\ncamera 0 0\nscene_tap 100 100\nframes 40"},
                                  {"recruitment", "scene_tap 190 311\nframes 5"},
                                  {"build screen",
                                   "scene_tap 490 310\nframes 2\nscene_tap 600 390\nframes 3"}}
            : std::vector<screen>{{"battle", "frames 3\ncamera 0 0\nscene_tap 500 230\nframes 60"}};
    for (const screen& sc : screens) {
      s.run(sc.script);
      EXPECT_EQ(s.rt().view().w, 640) << sc.name << " is not a 640 x 480 screen";
      EXPECT_EQ(band_under_the_view_gaps(s.rt(), s.host().images()), "") << sc.name;
    }
  }
}

TEST(view_sides_test, a_picture_outside_the_view_is_painted_only_when_it_is_meant_for_the_bars) {
  testing::battle_session b;
  b.open(testing::with({{1, {knight, 100}}}), testing::with({{2, {troll, 100}}}));
  b.frames(2);
  const view_state& v = b.rt().view();
  draw_list d;
  const image_id tree = b.rt().image("spr_tree");
  d.image(tree, 0, v.x - 80, v.y + 200);
  // Same picture and place as the command before, so only the flag can explain a different answer;
  // 80 units left of the view is within the bar's 106.
  d.beside_view(tree, 0, v.x - 80, v.y + 200);
  d.beside_view(tree, 0, v.x - 400, v.y + 200);  // past the display's edge
  const auto& c = d.commands();
  const image_registry& images = b.s.host().images();
  EXPECT_FALSE(may_show(c[0], images, v, 1280, 720));
  EXPECT_TRUE(may_show(c[1], images, v, 1280, 720));
  EXPECT_FALSE(may_show(c[2], images, v, 1280, 720));
}

}  // namespace
}  // namespace kingdom
