#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "battle/battle_ctr.hpp"
#include "battle_session.hpp"
#include "castle/castle_ctr.hpp"
#include "castle/castle_ctr_b.hpp"
#include "shell/camera.hpp"
#include "shell/control.hpp"
#include "test_session.hpp"
#include "world/castle.hpp"
#include "world/hero.hpp"
#include "world/neutral.hpp"

namespace kingdom {
namespace {

// A session on a 1280 x 720 display over the 2200 x 2000 world, with the view placed at (x, y).
struct camera_session {
  testing::test_session s;
  camera_session(double x, double y) {
    s.run("frames 1");
    s.rt().view().x = x;
    s.rt().view().y = y;
  }
  const control& c() { return *s.rt().find<control>(); }
  double vx() { return s.rt().view().x; }
  double vy() { return s.rt().view().y; }
  // Presses at (x0, y0), holds a frame, moves by (dx, dy) in one frame and lets go.
  void drag(double x0, double y0, double dx, double dy) {
    s.run("press " + std::to_string(x0) + " " + std::to_string(y0) + "\nframes 1");
    s.run("move " + std::to_string(x0 + dx) + " " + std::to_string(y0 + dy) + "\nframes 1");
    s.run("release\nframes 1");
  }
  std::vector<double> next_lefts(int n) {
    std::vector<double> xs;
    for (int i = 0; i < n; ++i) {
      s.run("frames 1");
      xs.push_back(vx());
    }
    return xs;
  }
  std::vector<double> next_tops(int n) {
    std::vector<double> ys;
    for (int i = 0; i < n; ++i) {
      s.run("frames 1");
      ys.push_back(vy());
    }
    return ys;
  }
};

TEST(world_camera_test, the_last_drag_frame_sets_the_glide_speed_and_direction) {
  const struct {
    double dx;
    double left_after_drag;
    int momentum, scrolldir;
    std::vector<double> glide;
  } cases[] = {
      {+10, 490, 3, 0, {487, 485, 484, 484}},  // finger right: the scene follows, the left edge falls
      {-10, 510, 3, 1, {513, 515, 516, 516}},
      {0, 500, 0, 1, {500, 500}},  // a finger at rest leaves no glide
      {+4, 496, 1, 0, {495, 495}},
      {-5, 505, 2, 1, {507, 508, 508}},  // -5 / 3 rounds to -2
      {+2, 498, 1, 0, {497, 497}},       // 0.67 rounds to 1
      {+1, 499, 0, 0, {499, 499}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dx);
    camera_session cam(500, 500);
    cam.s.run("press 600 400\nframes 1");
    cam.s.run("move " + std::to_string(600 + c.dx) + " 400\nframes 1");
    EXPECT_EQ(cam.vx(), c.left_after_drag);
    EXPECT_EQ(cam.c().momentum, c.momentum);
    EXPECT_EQ(cam.c().scrolldir, c.scrolldir);
    EXPECT_EQ(cam.c().momentum2, 0);
    EXPECT_EQ(cam.c().scrolldir2, 1);
    cam.s.run("release\nframes 1");
    EXPECT_EQ(cam.vx(), c.left_after_drag);  // the glide starts in the frame after the release
    EXPECT_EQ(cam.c().scroll, 0);
    EXPECT_EQ(cam.c().prevx, 0);
    EXPECT_EQ(cam.next_lefts(static_cast<int>(c.glide.size())), c.glide);
    EXPECT_EQ(cam.vy(), 500);
  }
}

TEST(world_camera_test, a_tap_without_movement_leaves_no_glide) {
  camera_session cam(300, 200);
  cam.s.run("tap 640 360\nframes 5");
  EXPECT_EQ(cam.vx(), 300);
  EXPECT_EQ(cam.vy(), 200);
  EXPECT_EQ(cam.c().momentum, 0);
  EXPECT_EQ(cam.c().momentum2, 0);
}

// A press and release in one frame is a tap that never moved: it arms no drag. And whatever press was
// seen last, a finger that comes down has not moved yet: the next touch never throws the view.
TEST(world_camera_test, the_touch_after_a_quick_tap_or_a_held_back_one_does_not_throw_the_view) {
  const struct {
    const char* road;
    const char* touch;  // after a quick tap at (100, 100)
    double left_after;
    int momentum;
  } roads[] = {
      {"a finger's touch elsewhere", "press 1100 600\nframes 3\nrelease\nframes 5", 500, 0},
      {"a drag of 12 px", "press 1100 600\nframes 1\nmove 1088 600\nframes 1\nrelease\nframes 1", 512, 4},
  };
  for (const auto& road : roads) {
    SCOPED_TRACE(road.road);
    camera_session cam(500, 500);
    cam.s.run("press 100 100\nrelease\nframes 1");
    EXPECT_EQ(cam.c().scroll, 0);
    EXPECT_EQ(cam.c().prevx, 0);
    cam.s.run(road.touch);
    EXPECT_EQ(cam.vx(), road.left_after);
    EXPECT_EQ(cam.vy(), 500);
    EXPECT_EQ(cam.c().momentum, road.momentum);
    EXPECT_EQ(cam.c().momentum2, 0);
  }
  {
    SCOPED_TRACE("a tap held back by a battle, then the retreat's press");
    testing::battle_session b;
    b.s.run("camera 300 200");
    b.open(testing::with({{1, {1, 100}}}), testing::with({{2, {1, 100}}}));
    ASSERT_TRUE(b.until_players_turn());
    b.finger_tap(300 + 320, 200 + 200, 2);  // the release is not seen while the battle stands
    b.finger_tap(300 + 605, 200 + 443, 2);  // the retreat button, held on the first frame of the press
    ASSERT_FALSE(b.ctr());
    b.frames(5);
    EXPECT_EQ(b.rt().view().x, 300);
    EXPECT_EQ(b.rt().view().y, 200);
  }
}

TEST(world_camera_test, a_drag_past_an_edge_holds_there_and_comes_back_at_once) {
  camera_session cam(20, 30);
  cam.s.run("press 600 400\nframes 1\nmove 650 460\nframes 1");
  EXPECT_EQ(cam.vx(), 0);  // the lower bound is taken first
  EXPECT_EQ(cam.vy(), 0);
  cam.s.run("move 630 450\nframes 1");
  EXPECT_EQ(cam.vx(), 20);
  EXPECT_EQ(cam.vy(), 10);
  // The far edges: the world is 2200 x 2000 and the view 1280 x 720.
  cam.s.run("move -2000 -2000\nframes 1");
  EXPECT_EQ(cam.vx(), 920);
  EXPECT_EQ(cam.vy(), 1280);
  cam.s.run("move -1990 -1990\nframes 1");
  EXPECT_EQ(cam.vx(), 910);
  EXPECT_EQ(cam.vy(), 1270);
}

TEST(world_camera_test, a_glide_stops_at_an_edge_on_its_own_axis_while_the_other_glides_on) {
  camera_session cam(20, 100);
  cam.drag(600, 400, +12, -15);  // left edge 8, momentum 4 toward 0; top edge 115, momentum 5 downward
  EXPECT_EQ(cam.vx(), 8);
  EXPECT_EQ(cam.vy(), 115);
  cam.s.run("frames 1");
  EXPECT_EQ(cam.vx(), 4);
  EXPECT_EQ(cam.vy(), 120);
  cam.s.run("frames 1");
  EXPECT_EQ(cam.vx(), 1);
  cam.s.run("frames 1");
  EXPECT_EQ(cam.vx(), 0);  // 1 - 2 would pass the edge
  EXPECT_EQ(cam.c().momentum, 0);
  EXPECT_EQ(cam.c().momentum2, 2);
  EXPECT_EQ(cam.next_tops(3), (std::vector<double>{129, 130, 130}));
  EXPECT_EQ(cam.vx(), 0);

  camera_session far(910, 1000);
  far.drag(600, 400, -9, 0);  // 919, momentum 3 toward the right edge at 920
  EXPECT_EQ(far.vx(), 919);
  far.s.run("frames 1");
  EXPECT_EQ(far.vx(), 920);
  EXPECT_EQ(far.c().momentum, 0);

  camera_session exact(905, 1000);
  exact.drag(600, 400, -9, 0);  // 914, then 917, 919 and 920, where the right edge meets the world's
  EXPECT_EQ(exact.next_lefts(4), (std::vector<double>{917, 919, 920, 920}));
  EXPECT_EQ(exact.c().momentum, 0);
}

TEST(world_camera_test, a_press_during_a_glide_lets_it_move_once_more_and_a_resting_finger_ends_it) {
  camera_session cam(500, 500);
  cam.drag(600, 400, -30, 0);  // 530, momentum 10
  cam.s.run("frames 1");
  EXPECT_EQ(cam.vx(), 540);
  cam.s.run("press 100 100\nframes 1");
  EXPECT_EQ(cam.vx(), 549);  // the press frame still glides
  EXPECT_EQ(cam.c().scroll, 1);
  cam.s.run("frames 1");
  EXPECT_EQ(cam.vx(), 549);
  EXPECT_EQ(cam.c().momentum, 0);
  cam.s.run("release\nframes 3");
  EXPECT_EQ(cam.vx(), 549);
}

TEST(world_camera_test, stopping_the_glide_leaves_the_view_where_it_stands) {
  camera_session cam(500, 500);
  cam.drag(600, 400, -30, -30);
  cam.s.run("frames 1");
  EXPECT_EQ(cam.vx(), 540);
  stop_camera_glide(cam.s.rt());
  EXPECT_EQ(cam.c().momentum, 0);
  EXPECT_EQ(cam.c().momentum2, 0);
  cam.s.run("frames 5");
  EXPECT_EQ(cam.vx(), 540);
  EXPECT_EQ(cam.vy(), 540);
}

TEST(world_camera_test, an_open_build_screen_holds_the_drag_back_and_the_release_after_it_ends_it) {
  camera_session cam(500, 500);
  cam.s.run("press 600 400\nframes 1");
  castle_ctr_b& screen = cam.s.rt().create<castle_ctr_b>(0, 0);
  cam.s.run("move 550 400\nframes 1");
  EXPECT_EQ(cam.vx(), 500);  // the view does not follow the finger
  EXPECT_EQ(cam.c().scroll, 1);
  cam.s.run("release\nframes 1");
  EXPECT_EQ(cam.c().scroll, 1);  // the release is not seen while the screen stands
  cam.s.run("press 300 300\nframes 1");
  EXPECT_EQ(cam.c().prevx, 300);  // a press re-anchors the drag
  cam.s.rt().destroy(screen);
  cam.s.run("move 290 300\nframes 1");
  EXPECT_EQ(cam.vx(), 510);  // dragging again from the last press
  cam.s.run("release\nframes 1");
  EXPECT_EQ(cam.c().scroll, 0);
}

TEST(world_camera_test, a_glide_still_running_when_a_battle_or_the_castle_view_opens_stops_there) {
  const struct {
    const char* target;
    double hero_x, hero_y, left_after;
  } cases[] = {
      {"party 1", 423, 235, 120},  // the glide moves the view once, ahead of the hero's step, then stops
      {"castle", 255, 225, 0},     // the castle view opens at the world origin
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    camera_session cam(100, 50);
    runtime& rt = cam.s.rt();
    hero& h = *rt.find<hero>();
    entity& target = c.target == std::string("castle") ? static_cast<entity&>(*rt.find<castle>())
                                                       : static_cast<entity&>(*rt.all<neutral>().begin());
    h.x = c.hero_x;
    h.y = c.hero_y;
    h.target_x = target.x;
    h.target_y = target.y;
    h.target_id = target.ref();
    target.solid = false;
    control& ctl = *rt.find<control>();
    ctl.momentum = ctl.momentum2 = 20;
    ctl.scrolldir = ctl.scrolldir2 = 1;
    cam.s.run("frames 1");  // the hero touches its target in this frame
    EXPECT_TRUE(rt.exists<battle_ctr>() || rt.exists<castle_ctr>());
    EXPECT_EQ(ctl.momentum, 0);
    EXPECT_EQ(ctl.momentum2, 0);
    EXPECT_EQ(cam.vx(), c.left_after);
    cam.s.run("frames 5");
    EXPECT_EQ(cam.vx(), c.left_after);
  }
}

TEST(world_camera_test, the_fields_start_idle_with_momentum_in_use) {
  camera_session cam(0, 0);
  const control& c = cam.c();
  EXPECT_EQ(c.scroll, 0);
  EXPECT_EQ(c.momentum, 0);
  EXPECT_EQ(c.momentum2, 0);
  EXPECT_EQ(c.usemomentum, 1);
}

TEST(world_camera_test, the_glide_rules_as_plain_functions) {
  const struct {
    double edge, delta, edge_after;
    int momentum, dir;
  } drags[] = {{100, 10, 90, 3, 0}, {100, -10, 110, 3, 1}, {100, 0, 100, 0, 1},
               {5, 30, 0, 10, 0},   {915, -9, 920, 3, 1},  {100, 1.5, 98.5, 1, 0}};
  for (const auto& d : drags) {
    SCOPED_TRACE(d.delta);
    const drag_step s = drag_axis(d.edge, d.delta, 1280, 2200);
    EXPECT_EQ(s.edge, d.edge_after);
    EXPECT_EQ(s.momentum, d.momentum);
    EXPECT_EQ(s.dir, d.dir);
  }
  // Whatever a drag frame reports, the speed is a whole number no faster than the scene is wide, and the
  // view stays in the scene.
  const double inf = std::numeric_limits<double>::infinity();
  for (const double delta : {1e308, -1e308, 1e20, -7e18, inf, -inf, std::nan("")}) {
    SCOPED_TRACE(delta);
    const drag_step s = drag_axis(500, delta, 1280, 2200);
    EXPECT_GE(s.momentum, 0);
    EXPECT_LE(s.momentum, 2200);
    EXPECT_GE(s.edge, 0);
    EXPECT_LE(s.edge, 920);
  }
  EXPECT_EQ(drag_axis(500, 1e308, 1280, 2200).momentum, 2200);
  EXPECT_EQ(drag_axis(500, -1e308, 1280, 2200).edge, 920);
  EXPECT_EQ(drag_axis(500, std::nan(""), 1280, 2200).edge, 500);
  double edge = 3;
  int m = 3;
  glide_axis(edge, m, 0, 1280, 2200);  // reaching 0 exactly counts as the edge
  EXPECT_EQ(edge, 0);
  EXPECT_EQ(m, 0);
  edge = 10;
  m = 3;
  glide_axis(edge, m, 0, 1280, 2200);
  EXPECT_EQ(edge, 7);
  EXPECT_EQ(m, 2);
  edge = 2000;  // a glide away from an edge it stands beyond is not held back
  m = 2;
  glide_axis(edge, m, 0, 1280, 2200);
  EXPECT_EQ(edge, 1998);
}

}  // namespace
}  // namespace kingdom
