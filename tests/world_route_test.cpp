#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/battle_ctr.hpp"
#include "data/game_data.hpp"
#include "platform/headless/headless_platform.hpp"
#include "platform/runtime/runtime.hpp"
#include "test_session.hpp"
#include "tests/soak/walk_watch.hpp"
#include "world/hero.hpp"
#include "world/location.hpp"
#include "world/neutral.hpp"
#include "world_session.hpp"

namespace kingdom {
namespace {

using testing::map_session;
using testing::test_session;

bool overlaps_a_solid(const runtime& rt, const entity& walker) {
  bool hit = false;
  rt.each_entity([&](const entity& e) {
    hit = hit || (&e != &walker && e.solid && e.bounds().overlaps(walker.bounds()));
  });
  return hit;
}

// From the start of a continued game at level 40, one tap sends the hero to each party and each location;
// each one is reached within the frames its planned route needs, around whatever stands between.
TEST(world_route_test, the_hero_reaches_every_party_and_location_from_the_start) {
  struct goal {
    int party = 0, kind = 0;  // a party's number, or a location's kind
  };
  std::vector<goal> goals;
  for (int n = 1; n <= 40; ++n) goals.push_back({n, 0});
  for (int k = 1; k <= 10; ++k) goals.push_back({0, k});
  for (const goal& g : goals) {
    SCOPED_TRACE(g.party ? "party " + std::to_string(g.party) : "location kind " + std::to_string(g.kind));
    test_session s(start_mode::continue_game);
    s.run("frames 1");
    runtime& rt = s.rt();
    rt.find<game_data>()->level = 40;
    hero& h = *rt.find<hero>();
    ASSERT_EQ(h.x, 300);
    ASSERT_EQ(h.y, 300);
    entity* target = nullptr;
    for (neutral& n : rt.all<neutral>())
      if (n.neutralID == g.party) target = &n;
    for (location& l : rt.all<location>())
      if (l.building == g.kind) target = &l;
    ASSERT_TRUE(target);
    const rect box = target->bounds();
    const double tap_x = (box.left + box.right) / 2, tap_y = (box.top + box.bottom) / 2;
    const double camera_x = std::clamp(tap_x - 640, 0.0, rt.scene_w() - 1280);
    const double camera_y = std::clamp(tap_y - 360, 0.0, rt.scene_h() - 720);
    s.run("camera " + std::to_string(camera_x) + " " + std::to_string(camera_y) + "\nscene_press " +
          std::to_string(tap_x) + " " + std::to_string(tap_y) + "\nframes 1\nrelease\nframes 1");
    ASSERT_EQ(h.target_id, target->ref());
    const walk_budget budget = budget_of_walk(rt, h);
    // Where a party's centre lies too close to a neighbour for the hero to stand on it, the route ends at
    // the nearest point it can, which still touches the party.
    const bool fights = g.party || g.kind == 3 || g.kind == 6 || g.kind == 8 || g.kind == 10;
    long long frames = 1;  // the tap's own frame took the first step
    while (frames <= budget.frames && !(fights ? rt.exists<battle_ctr>() : !h.target_id)) {
      s.run("frames 1");
      ++frames;
      ASSERT_FALSE(overlaps_a_solid(rt, h)) << "at frame " << frames;
    }
    EXPECT_LE(frames, budget.frames) << "route of " << budget.length << " px";
    if (fights && g.party && rt.exists<battle_ctr>()) {
      EXPECT_EQ(rt.find<battle_ctr>()->opponentID, target->ref());
    }
  }
}

// A walker of 20 x 20 px among hand-made walls in a 1000 x 1000 scene.
class route_fixture : public ::testing::Test {
 protected:
  struct walker_kind : entity {
    static constexpr const char* kind_name = "route_walker";
  };
  struct wall_kind : entity {
    static constexpr const char* kind_name = "route_wall";
  };

  route_fixture() : host_(1280, 720, KINGDOM_ASSETS, saves_.path()), rt_(host_) {
    host_.images().add({"walker", 20, 20, 1, 10, 10});
    host_.images().add({"unit", 1, 1, 1, 0, 0});
    rt_.add_scene({"field", 1000, 1000, nullptr});
    rt_.start_scene(0);
  }
  entity& walker(double x, double y) {
    entity& e = rt_.create<walker_kind>(x, y);
    e.image.index = host_.images().find("walker");
    return e;
  }
  void wall(double left, double top, double right, double bottom) {
    entity& e = rt_.create<wall_kind>(left, top);
    e.image.index = host_.images().find("unit");
    e.image.xscale = right - left;
    e.image.yscale = bottom - top;
    e.solid = true;
  }
  // Steps the walker toward (tx, ty) until it stands still for a frame; returns the frames it walked.
  int walk(entity& w, double tx, double ty) {
    for (int frame = 1; frame <= 2000; ++frame) {
      const double x = w.x, y = w.y;
      rt_.step_toward(w, tx, ty, 5);
      EXPECT_LE(std::hypot(w.x - x, w.y - y), 5 + 1e-9);
      EXPECT_FALSE(overlaps_a_solid(rt_, w)) << "at frame " << frame;
      if (w.x == x && w.y == y) return frame - 1;
    }
    ADD_FAILURE() << "the walker never came to rest";
    return -1;
  }

  testing::temp_folder saves_;
  headless_platform host_;
  runtime rt_;
};

TEST_F(route_fixture, the_walker_goes_round_walls_by_the_shortest_way_and_stops_at_the_target) {
  const struct {
    const char* layout;
    double left[3], top[3], right[3], bottom[3];
    double from_x, from_y, tx, ty, shortest;
  } cases[] = {
      // A wall square to the line: over its top corners, 2 x hypot(370, 210) + 60.
      {"wall", {480, 0, 0}, {300, 0, 0}, {520, 0, 0}, {700, 0, 0}, 100, 500, 900, 500, 910.88},
      // A U open toward the walker, the target behind its bottom: out of the pocket and round an arm.
      {"U pocket",
       {380, 600, 380},
       {350, 350, 600},
       {400, 620, 620},
       {600, 600, 620},
       500,
       200,
       500,
       800,
       695.07},
      // A slit of 15 px, narrower than the walker: round an end of the wall instead.
      {"narrow gap", {300, 507, 0}, {450, 450, 0}, {492, 700, 0}, {470, 470, 0}, 500, 300, 500, 700, 596.53},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layout);
    for (int i = 0; i < 3; ++i)
      if (c.right[i] > c.left[i]) wall(c.left[i], c.top[i], c.right[i], c.bottom[i]);
    entity& w = walker(c.from_x, c.from_y);
    const int frames = walk(w, c.tx, c.ty);
    EXPECT_EQ(w.x, c.tx);
    EXPECT_EQ(w.y, c.ty);
    // Never shorter than the shortest way (no cutting through), and no longer than it needs.
    EXPECT_GE(frames, std::ceil(c.shortest / 5) - 1);
    EXPECT_LE(frames, std::ceil(c.shortest / 5) + 1);
    rt_.destroy_all<wall_kind>();
    rt_.destroy_all<walker_kind>();
  }
}

TEST_F(route_fixture, an_unreachable_target_leads_to_the_nearest_reachable_point_and_the_walker_stays_there) {
  const struct {
    const char* layout;
    bool ring;
    double tx, ty, nearest_x, nearest_y;
  } cases[] = {
      // Walled in by four walls: the nearest point outside them lies 110 px off, straight left of it.
      {"walled in", true, 500, 500, 390, 500},
      {"out of the scene", false, 1300, 520, 990, 520},
      {"inside a wall", true, 410, 450, 390, 450},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layout);
    if (c.ring) {
      wall(400, 400, 600, 420);
      wall(400, 580, 600, 600);
      wall(400, 400, 420, 600);
      wall(580, 400, 600, 600);
    }
    entity& w = walker(100, 100);
    walk(w, c.tx, c.ty);
    EXPECT_NEAR(w.x, c.nearest_x, 0.02);
    EXPECT_NEAR(w.y, c.nearest_y, 0.02);
    // No oscillation: it stays put, step after step.
    const double x = w.x, y = w.y;
    for (int i = 0; i < 50; ++i) rt_.step_toward(w, c.tx, c.ty, 5);
    EXPECT_EQ(w.x, x);
    EXPECT_EQ(w.y, y);
    rt_.destroy_all<wall_kind>();
    rt_.destroy_all<walker_kind>();
  }
}

// A point inside a box has four nearest free points at one distance. The walker's box relative to its
// place carries the rounding of that place, a different few ulps at every step: the tie is settled the
// same way from wherever the walk is planned, so a plan a frame later ends where the first one did.
TEST(route_planner_test, a_tie_between_nearest_points_is_settled_alike_from_every_place) {
  const std::vector<rect> solids{{80, 80, 120, 120}};
  const rect area{0, 0, 1000, 1000};
  route_planner planner;
  std::vector<point> route;
  point first_end{};
  for (int step = 0; step < 200; ++step) {
    SCOPED_TRACE(step);
    // A walker of 20 x 20 centred on its place, its box relative to the place worked out as from bounds;
    // the places cross 502, past which the sums round at 512.
    const double x = 500 + step * 0.0731, y = 501 + step * 0.0677;
    const rect walker{(x - 10) - x, (y - 10) - y, (x + 10) - x, (y + 10) - y};
    planner.plan(solids, walker, area, {x, y}, {100, 100}, route);
    ASSERT_FALSE(route.empty());
    if (step == 0) first_end = route.back();
    EXPECT_EQ(route.back(), first_end);
  }
  EXPECT_NEAR(std::hypot(first_end.x - 100, first_end.y - 100), 30.01, 1e-9);
}

TEST_F(route_fixture, a_wall_that_appears_or_goes_changes_the_route_at_once) {
  entity& w = walker(100, 500);
  for (int i = 0; i < 10; ++i) rt_.step_toward(w, 900, 500, 5);
  EXPECT_DOUBLE_EQ(w.y, 500);  // straight on while nothing stands between
  wall(480, 300, 520, 700);
  rt_.step_toward(w, 900, 500, 5);
  EXPECT_LT(w.y, 500);  // now aiming over the wall's top corner
  rt_.destroy_all<wall_kind>();
  const double y = w.y;
  rt_.step_toward(w, 900, 500, 5);
  EXPECT_GT(w.y, y);  // straight for the target again
}

TEST(world_route_test, the_hero_faces_the_leg_it_walks_and_keeps_its_facing_while_it_stands) {
  map_session m;
  hero& h = m.h();
  // Party 2 stands between the hero and a point below it and to the right: the hero first walks down and
  // to the left round the party's corner, then straight down, then down and to the right.
  m.party(2).solid = true;
  h.target_x = 331;
  h.target_y = 516;
  m.s.run("frames 1");
  EXPECT_EQ(static_cast<int>(h.image.frame), 7);
  m.s.run("frames 20");
  EXPECT_EQ(static_cast<int>(h.image.frame), 0);
  m.s.run("frames 24");
  EXPECT_EQ(static_cast<int>(h.image.frame), 1);

  // Walled in by four parties, the hero takes the corner of its pocket nearest the target and stands
  // there, facing as it did.
  map_session boxed;
  hero& b = boxed.h();
  const double ring[4][2] = {{380, 300}, {220, 300}, {300, 380}, {300, 220}};
  for (int i = 0; i < 4; ++i) {
    boxed.party(i + 1).x = ring[i][0];
    boxed.party(i + 1).y = ring[i][1];
  }
  b.target_x = 400;
  b.target_y = 400;
  boxed.s.run("frames 5");
  const double x = b.x, y = b.y;
  EXPECT_GT(x, 300);
  EXPECT_GT(y, 300);
  b.image.frame = 4;
  boxed.s.run("frames 30");
  EXPECT_EQ(b.x, x);
  EXPECT_EQ(b.y, y);
  EXPECT_EQ(static_cast<int>(b.image.frame), 4);
}

}  // namespace
}  // namespace kingdom
