#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "battle/battle_ctr.hpp"
#include "castle/castle_ctr.hpp"
#include "castle/castle_ctr_b.hpp"
#include "frontend/tutorial.hpp"
#include "test_session.hpp"
#include "world/castle.hpp"
#include "world/create.hpp"
#include "world/hero.hpp"
#include "world/neutral.hpp"
#include "world_session.hpp"

namespace kingdom {
namespace {

using testing::map_session;

bool drawn(runtime& rt, image_id image) {
  for (const draw_command& c : rt.last_frame().commands())
    if (c.what == draw_command::type::image && c.image == image) return true;
  return false;
}

TEST(world_hero_test, facing_tests_run_in_order_and_the_last_that_holds_wins) {
  const struct {
    double tx, ty;
    int frame;
  } cases[] = {
      {100, 100, 1}, {100, -100, 3}, {-100, 100, 7}, {-100, -100, 5},  // the diagonals
      {9, 100, 0},   {-9, -100, 4},  {100, 9, 2},    {-100, -9, 6},    // inside the open 10 px bands
      {10, 100, 1},  {-10, -100, 5}, {100, -10, 3},  {-100, 10, 7},    // on a band's edge: still diagonal
      {5, 5, 2},     {-5, 5, 6},     {0, 5, 0},      {5, 0, 2},        // both bands: the horizontal one wins
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.tx) + "," + std::to_string(c.ty));
    EXPECT_EQ(facing_frame(0, 0, c.tx, c.ty, 4), c.frame);
  }
  EXPECT_EQ(facing_frame(0, 0, 0, 0, 4), 4);  // no test holds: the frame stays
}

TEST(world_hero_test, the_hero_walks_five_pixels_a_frame_only_while_both_coordinates_differ) {
  const struct {
    double tx, ty;
    bool walks;
    int frame;
  } cases[] = {
      {400, 400, true, 1},  {400, 200, true, 3},  {200, 400, true, 7}, {200, 200, true, 5},
      {305, 335, true, 0},  {296, 200, true, 4},  {400, 303, true, 2}, {200, 298, true, 6},
      {300, 400, false, 0}, {400, 300, false, 0},  // straight below, straight to the right: never walked to
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.tx) + "," + std::to_string(c.ty));
    map_session m;
    m.h().target_x = c.tx;
    m.h().target_y = c.ty;
    m.s.run("frames 1");
    const double moved = std::hypot(m.h().x - 300, m.h().y - 300);
    EXPECT_NEAR(moved, c.walks ? 5 : 0, 1e-9);
    EXPECT_EQ(static_cast<int>(m.h().image.frame), c.frame);
  }
}

TEST(world_hero_test, sent_to_party_one_the_hero_walks_up_right_steps_back_on_touching_and_stops) {
  map_session m;
  m.s.run("scene_tap 500 230");
  neutral& first = m.party(1);
  EXPECT_EQ(m.h().target_id, first.ref());
  EXPECT_FALSE(first.solid);
  // The tap acts at its release: one frame of walking so far, facing up and to the right.
  EXPECT_EQ(static_cast<int>(m.h().image.frame), 3);
  const double d = std::hypot(200, 70), ux = 200 / d, uy = -70 / d;
  EXPECT_NEAR(m.h().x, 300 + 5 * ux, 1e-9);
  EXPECT_NEAR(m.h().y, 300 + 5 * uy, 1e-9);

  m.s.run("frames 40");
  // The 27th step would overlap the party (x past 424.8): the hero goes back to where the 26th left it.
  EXPECT_NEAR(m.h().x, 300 + 26 * 5 * ux, 1e-9);
  EXPECT_NEAR(m.h().y, 300 + 26 * 5 * uy, 1e-9);
  EXPECT_EQ(m.h().target_x, m.h().x);
  EXPECT_EQ(m.h().target_y, m.h().y);
  EXPECT_EQ(m.h().target_id, first.ref());
  EXPECT_EQ(static_cast<int>(m.h().image.frame), 3);
  EXPECT_EQ(m.rt().view().w, 640);  // the battle view
  EXPECT_EQ(m.rt().view().h, 480);
  EXPECT_EQ(m.rt().view().x, 0);
}

TEST(world_hero_test, touching_an_entity_that_is_not_the_target_starts_nothing) {
  map_session m;
  neutral& first = m.party(1);
  first.solid = false;
  m.h().target_x = 520;  // through party 1, to a point beyond it
  m.h().target_y = 228;
  m.s.run("frames 60");
  EXPECT_EQ(m.rt().view().w, 1280);
  EXPECT_EQ(m.h().x, 520);
  EXPECT_EQ(m.h().y, 228);
}

// Every lost hunt leaves its rebel party at (331, 416), on party 2's place; the newest party takes the tap.
TEST(world_hero_test, the_hero_reaches_the_party_it_was_sent_to_where_another_stands_on_the_same_place) {
  for (const bool party_two_beaten : {false, true}) {
    SCOPED_TRACE(party_two_beaten);
    map_session m;
    if (party_two_beaten) m.rt().destroy(m.party(2));
    neutral* newest = nullptr;
    for (int hunt = 0; hunt < (party_two_beaten ? 2 : 1); ++hunt) {
      newest = static_cast<neutral*>(create(m.rt(), "neutral", 1, 0, 331, 416));
      newest->slot_army_id[4] = 25;
      newest->slot_army_amount[4] = 100;
      newest->rebels = 1;
      refresh_party(*newest);
    }
    m.s.run("frames 1\nscene_tap 331 416");
    ASSERT_EQ(m.h().target_id, newest->ref());
    m.s.run("frames 150");
    const battle_ctr* battle = m.rt().find<battle_ctr>();
    ASSERT_NE(battle, nullptr) << "the hero stands at " << m.h().x << ", " << m.h().y;
    EXPECT_EQ(m.rt().get<neutral>(battle->opponentID), newest);
    EXPECT_EQ(battle->prize, 600);
    EXPECT_EQ(newest->x, 331);
    EXPECT_EQ(newest->y, 416);
  }
}

TEST(world_hero_test, arriving_at_the_castle_puts_the_hero_in_it_with_the_view_at_the_origin) {
  map_session m;
  m.s.run("camera 40 30\nscene_tap 100 100");
  castle& home = *m.rt().find<castle>();
  EXPECT_EQ(m.h().target_id, home.ref());
  EXPECT_FALSE(home.solid);
  EXPECT_EQ(m.h().target_x, 0);
  m.s.run("frames 30");
  EXPECT_EQ(m.rt().get<hero>(home.hero_in_castle), &m.h());
  EXPECT_EQ(m.h().target_x, m.h().x);
  EXPECT_EQ(m.h().target_id, home.ref());
  EXPECT_EQ(m.rt().view().x, 0);
  EXPECT_EQ(m.rt().view().y, 0);
  EXPECT_EQ(m.rt().view().w, 640);
  // It stepped back off the castle: the hero's box (64 x 64 on its centre) is clear of the castle's.
  EXPECT_GE(m.h().y - 32, 190 - 5);
  EXPECT_EQ(static_cast<int>(m.h().image.frame), 5);
}

TEST(world_hero_test, the_build_screen_lets_the_castle_be_chosen_but_a_refused_arrival_stops_the_hero) {
  map_session m;
  castle_ctr_b& screen = m.rt().create<castle_ctr_b>(0, 0);
  m.s.run("scene_tap 100 100");
  castle& home = *m.rt().find<castle>();
  EXPECT_EQ(m.h().target_id, home.ref());
  m.s.run("frames 80");
  EXPECT_FALSE(m.rt().get(home.hero_in_castle));
  // Stopped outside, where it stood before the step that touched the castle.
  EXPECT_EQ(m.h().target_x, m.h().x);
  EXPECT_EQ(m.h().target_y, m.h().y);
  EXPECT_FALSE(m.h().bounds().overlaps(home.bounds()));
  m.rt().destroy(screen);
  m.s.run("frames 10");
  EXPECT_FALSE(m.rt().get(home.hero_in_castle));
  m.s.run("scene_tap 100 100\nframes 5");  // sent home again, it walks in
  EXPECT_EQ(m.rt().get<hero>(home.hero_in_castle), &m.h());
}

// The road that once trapped the hero in the castle: the release that leaves nothing under it on the build
// screen lies over the castle's picture on the map and chooses the castle.
TEST(world_hero_test,
     leaving_the_castle_view_returns_to_the_map_after_the_castle_was_chosen_from_the_build_screen) {
  map_session m;
  castle& home = *m.rt().find<castle>();
  m.s.run("scene_tap 100 100\nframes 60");
  ASSERT_TRUE(m.rt().exists<castle_ctr>());
  m.s.run("scene_tap 600 390\nframes 2");  // the build area
  ASSERT_TRUE(m.rt().exists<castle_ctr_b>());
  m.s.run("scene_tap 100 100\nframes 10");  // the empty band above the first icon, over the castle
  EXPECT_EQ(m.h().target_id, home.ref());
  EXPECT_FALSE(m.h().bounds().overlaps(home.bounds()));
  m.s.run("scene_tap 560 420\nframes 2");  // back to the castle view
  ASSERT_TRUE(m.rt().exists<castle_ctr>());
  m.s.run("scene_tap 600 450\nframes 2");  // the exit area
  EXPECT_FALSE(m.rt().exists<castle_ctr>());
  EXPECT_EQ(m.rt().view().w, 1280);
  EXPECT_TRUE(home.solid);
  EXPECT_FALSE(m.rt().get(home.hero_in_castle));
  m.s.run("frames 30\nscene_tap 600 450\nframes 30");
  EXPECT_FALSE(m.rt().exists<castle_ctr>());
  EXPECT_EQ(m.rt().view().w, 1280);
}

// The hero stands at (300, 300) with the view at the origin: scene and display points are the same.
TEST(world_hero_test, a_tap_on_the_hero_opens_the_overlay_and_a_drag_from_it_moves_the_map_instead) {
  const struct {
    const char* road;
    const char* input;
    bool opens;
  } roads[] = {
      {"a tap of two frames", "scene_tap 300 300", true},
      {"a press let go in its own frame", "press 300 300\nrelease\nframes 1", true},
      {"a hold of a second", "press 300 300\nframes 30\nrelease\nframes 1", true},
      {"a tap whose finger rolls within the slop",
       "press 300 300\nframes 1\nmove 306 303\nframes 1\nrelease\nframes 1", true},
      {"a drag away from the hero", "press 300 300\nframes 1\nmove 200 250\nframes 1\nrelease\nframes 1",
       false},
      {"a drag that comes back onto the hero",
       "press 300 300\nframes 1\nmove 340 300\nframes 1\nmove 300 300\nframes 1\nrelease\nframes 1", false},
      {"a press beside the hero that slides onto it",
       "press 420 300\nframes 1\nmove 300 300\nframes 1\nrelease\nframes 1", false},
  };
  for (const auto& road : roads) {
    SCOPED_TRACE(road.road);
    map_session m;
    const double left = m.rt().view().x, top = m.rt().view().y;
    m.s.run(road.input);
    EXPECT_EQ(m.h().draw_info, road.opens ? 1 : 0);
    const bool moved = m.rt().view().x != left || m.rt().view().y != top;
    // Every road that slid beyond the slop dragged the map.
    EXPECT_EQ(moved, !road.opens);
  }
}

TEST(world_hero_test, the_next_press_closes_the_overlay_and_a_tap_on_the_hero_then_opens_nothing) {
  map_session m;
  m.s.run("scene_tap 300 300");
  ASSERT_EQ(m.h().draw_info, 1);
  m.s.run("scene_press 900 600\nframes 1");
  EXPECT_EQ(m.h().draw_info, 0);  // closed at the press, anywhere
  m.s.run("release\nframes 1");
  EXPECT_EQ(m.h().draw_info, 0);
  m.s.run("scene_tap 300 300");
  ASSERT_EQ(m.h().draw_info, 1);
  for (const char* closing : {"scene_tap 300 300", "press 300 300\nrelease\nframes 1"}) {
    SCOPED_TRACE(closing);
    m.s.run(closing);
    EXPECT_EQ(m.h().draw_info, 0) << "the press that closes the overlay opens nothing at its release";
    m.s.run("scene_tap 300 300");
    EXPECT_EQ(m.h().draw_info, 1);
  }
}

TEST(world_hero_test, the_overlay_shows_each_stack_in_its_own_column_instead_of_the_hero) {
  map_session m;
  m.h().slot_army_id[2] = 2;
  m.h().slot_army_amount[2] = 40;
  m.s.run("scene_press 300 300\nframes 2\nrelease\nframes 1");
  ASSERT_EQ(m.h().draw_info, 1);
  const image_id peasant = m.rt().image("spr_peasant"), arbalester = m.rt().image("spr_arbalester");
  EXPECT_FALSE(drawn(m.rt(), m.h().image.index));
  int stacks = 0, bars = 0;
  for (const draw_command& c : m.rt().last_frame().commands()) {
    // The parties show these images too, at their own places and sizes.
    if (c.what == draw_command::type::image && (c.image == peasant || c.image == arbalester) &&
        c.xscale == 2) {
      ++stacks;
      const int slot = c.image == peasant ? 4 : 2;
      EXPECT_NEAR(c.x, 1280 * 1.1 / 9 * slot, 1e-9);
      EXPECT_EQ(c.y, 360);
      EXPECT_EQ(c.xscale, 2);
    }
    if (c.what == draw_command::type::bar && c.y == 480) {
      ++bars;
      EXPECT_EQ(c.x2 - c.x, 80);
    }
  }
  EXPECT_EQ(stacks, 2);
  EXPECT_EQ(bars, 2);
  EXPECT_TRUE(drawn(m.rt(), m.rt().image("spr_magic_book")));
}

}  // namespace
}  // namespace kingdom
