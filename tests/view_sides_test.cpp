#include <gtest/gtest.h>

#include <string>

#include "battle_session.hpp"
#include "castle/castle_ctr_b.hpp"
#include "castle_session.hpp"
#include "platform/runtime/view_culling.hpp"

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

TEST(view_sides_test, a_picture_outside_the_view_is_painted_only_when_it_is_meant_for_the_bars) {
  testing::battle_session b;
  b.open(testing::with({{1, {knight, 100}}}), testing::with({{2, {troll, 100}}}));
  b.frames(2);
  const view_state& v = b.rt().view();
  draw_list d;
  const image_id tree = b.rt().image("spr_tree");
  d.image(tree, 0, v.x - 80, v.y + 200);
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
