/*
 * Drives the world map with scripted input and checks what a tap leads to: a new target for the
 * hero, a level toast, or nothing at all. Each test but the first, which calls the gate function
 * directly, builds its own map_session, feeds it a script through m.s.run and then reads the
 * entities. Frames are part of the script, so state read afterwards is what the last frame left
 * behind. The closing tests read the recorded draw commands and a location's bounds instead.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "castle/castle_ctr_b.hpp"
#include "data/game_data.hpp"
#include "frontend/tutorial.hpp"
#include "shell/message.hpp"
#include "test_session.hpp"
#include "world/castle.hpp"
#include "world/create.hpp"
#include "world/hero.hpp"
#include "world/level_gate.hpp"
#include "world/location.hpp"
#include "world/neutral.hpp"
#include "world_session.hpp"

namespace kingdom {
namespace {

using testing::map_session;

TEST(world_taps_test, the_level_gate_passes_at_the_level_required_and_above) {
  const struct {
    int level, required;
    // The cases sit on both sides of the limit: 34 required refuses 33 and accepts 35, equal
    // levels pass, and a requirement of 0 passes at level 1.
    bool passes;
  } cases[] = {{1, 1, true}, {1, 2, false}, {2, 2, true}, {35, 34, true}, {33, 34, false}, {1, 0, true}};
  for (const auto& c : cases) EXPECT_EQ(passes_level_gate(c.level, c.required), c.passes);
}

TEST(world_taps_test, a_locked_party_shows_one_level_toast_however_often_it_is_tapped) {
  map_session m;
  for (int tap = 1; tap <= 5; ++tap) {
    m.s.run("scene_tap 690 240\nframes 3");
    // Counted after every tap, so a second toast stacking on the first already fails at tap 2.
    ASSERT_EQ(m.rt().count<message>(), 1) << tap;
  }
  const message& toast = *m.rt().find<message>();
  EXPECT_EQ(toast.image_name, "spr_level_required");
  EXPECT_EQ(toast.lvl, 2);
  // A refused tap must leave no trace on the map: no target, the party still solid, and the hero
  // still at x 300 although frames ran after every tap.
  EXPECT_FALSE(m.h().target_id);
  EXPECT_TRUE(m.party(3).solid);
  EXPECT_EQ(m.h().x, 300);
}

TEST(world_taps_test, the_level_toast_replaces_every_toast_also_a_text_toast) {
  map_session m;
  show_text_toast(m.rt(), "building is empty");
  show_toast(m.rt(), "spr_no_money");
  m.s.run("scene_tap 1200 180");  // the mine, level 6
  ASSERT_EQ(m.rt().count<message>(), 1);
  EXPECT_EQ(m.rt().find<message>()->lvl, 6);
  // An empty txt shows that the survivor is not the text toast with a level added to it.
  EXPECT_TRUE(m.rt().find<message>()->txt.empty());
  m.s.run("scene_tap 690 240");
  ASSERT_EQ(m.rt().count<message>(), 1);
  EXPECT_EQ(m.rt().find<message>()->lvl, 2);
}

TEST(world_taps_test, an_accepted_tap_sends_the_hero_and_makes_the_target_no_obstacle) {
  map_session m;
  // Party 3 asks for level 2, so this is just enough to have the tap accepted.
  m.rt().find<game_data>()->level = 2;
  m.s.run("scene_press 690 240\nframes 1");
  neutral& third = m.party(3);
  EXPECT_FALSE(m.h().target_id);  // a press alone chooses nothing: it may yet become a drag
  m.s.run("release\nframes 1");
  EXPECT_EQ(m.h().target_id, third.ref());
  EXPECT_EQ(m.h().target_x, 690);
  EXPECT_EQ(m.h().target_y, 240);
  EXPECT_FALSE(third.solid);
  EXPECT_FALSE(m.rt().exists<message>());
  EXPECT_NE(m.h().x, 300);  // the walk begins in the frame of the release

  // A tap on another target redirects the hero at once; the former target stays no obstacle.
  m.s.run("scene_tap 800 350");
  location& mill = m.place(1);
  EXPECT_EQ(m.h().target_id, mill.ref());
  // The tap at 800, 350 is off centre, yet the hero is sent to 841, 371: the target comes from the
  // mill and not from the pointer.
  EXPECT_EQ(m.h().target_x, 761 + 80);  // the centre of the mill drawn at double size
  EXPECT_EQ(m.h().target_y, 311 + 60);
  EXPECT_FALSE(mill.solid);
  EXPECT_FALSE(third.solid);

  m.s.run("scene_tap 800 350");  // the same target again
  EXPECT_EQ(m.h().target_id, mill.ref());
  EXPECT_EQ(m.h().target_x, 841);
}

TEST(world_taps_test, open_screens_refuse_taps_silently) {
  const struct {
    const char* name;
    bool dialog, overlay, build_screen;
    // Whether a tap on the castle still sets the hero's target while this screen is open.
    bool castle_taken;
  } screens[] = {
      {"yes/no dialog", true, false, false, false},
      {"hero overlay", false, true, false, true},  // the castle takes the release of the closing press
      {"build screen", false, false, true, true},
  };
  const struct {
    const char* name;
    double x, y;
    bool castle;
  } taps[] = {{"party 1", 500, 230, false},
              {"locked party 3", 690, 240, false},
              {"mill", 800, 350, false},
              {"castle", 100, 100, true}};
  for (const auto& screen : screens) {
    for (const auto& tap : taps) {
      SCOPED_TRACE(std::string(screen.name) + ", " + tap.name);
      // A fresh session for each of the 12 combinations, so a target or a cleared solid flag
      // cannot carry over into the next one.
      map_session m;
      if (screen.dialog) m.s.run("key escape");
      if (screen.overlay) m.h().draw_info = 1;
      if (screen.build_screen) m.rt().create<castle_ctr_b>(0, 0);
      m.s.run("scene_tap " + std::to_string(tap.x) + " " + std::to_string(tap.y));
      // True only for the castle under the overlay or the build screen; under the dialog it is
      // true && false, so no target is expected.
      EXPECT_EQ(static_cast<bool>(m.h().target_id), tap.castle && screen.castle_taken);
      EXPECT_FALSE(m.rt().exists<message>());
      EXPECT_TRUE(m.party(1).solid);
      EXPECT_TRUE(m.party(3).solid);
      EXPECT_TRUE(m.place(1).solid);
    }
  }
}

TEST(world_taps_test, an_entity_in_front_under_the_pointer_takes_the_tap_away) {
  map_session m;
  // Position and destination are set alike, which leaves him no distance to walk before the tap
  // lands.
  m.h().x = m.h().target_x = 500;  // the hero stands in front of party 1
  m.h().y = m.h().target_y = 230;
  m.s.run("scene_tap 500 230");
  EXPECT_FALSE(m.h().target_id);
  EXPECT_TRUE(m.party(1).solid);
  EXPECT_EQ(m.h().draw_info, 1);                     // the tap was the hero's
  m.s.run("scene_tap 1000 650\nscene_tap 690 240");  // a locked party behind nothing still gates
  EXPECT_EQ(m.rt().count<message>(), 1);
}

TEST(world_taps_test, parties_draw_mirrored_at_nine_tenths_and_the_castle_by_race) {
  map_session m;
  m.rt().find<castle>()->castle_race = 2;
  m.s.run("frames 1");
  const image_id peasant = m.rt().image("spr_peasant"), castle_image = m.rt().image("spr_castle");
  // Without these flags the test would pass even if no draw command matched.
  bool party_seen = false, castle_seen = false;
  for (const draw_command& c : m.rt().last_frame().commands()) {
    if (c.what != draw_command::type::image) continue;
    if (c.image == peasant && c.x == 500 && c.y == 230) {
      party_seen = true;
      EXPECT_EQ(c.xscale, -0.9);
      EXPECT_EQ(c.yscale, 0.9);
    }
    if (c.image == castle_image) {
      castle_seen = true;
      // Race 2 is drawn with frame 1, one below the race number.
      EXPECT_EQ(c.frame, 1);
    }
  }
  EXPECT_TRUE(party_seen);
  EXPECT_TRUE(castle_seen);
}

TEST(world_taps_test, the_mill_turns_its_fan_a_degree_a_frame_and_wraps_at_100000) {
  map_session m;
  location& mill = m.place(1);
  const double before = mill.rotation;
  m.s.run("frames 10");
  EXPECT_EQ(mill.rotation, before + 10);
  mill.rotation = 99999;
  m.s.run("frames 1");
  EXPECT_EQ(mill.rotation, 0);
  const image_id fan = m.rt().image("spr_fan");
  bool fan_seen = false;
  for (const draw_command& c : m.rt().last_frame().commands()) {
    if (c.what != draw_command::type::image || c.image != fan) continue;
    fan_seen = true;
    // The frame draws the fan at the old angle and then advances it, so 99999 is on screen while
    // the field already reads 0.
    EXPECT_EQ(c.angle, 99999);
    EXPECT_EQ(c.x, 761 + 120);
    EXPECT_EQ(c.y, 311 + 76);
    // The fan keeps its own size although the mill beneath it is drawn doubled.
    EXPECT_EQ(c.xscale, 1);
  }
  EXPECT_TRUE(fan_seen);
  EXPECT_EQ(m.place(2).rotation, 0);  // only the mill has a fan
}

TEST(world_taps_test, a_new_location_can_be_tapped_before_it_is_first_drawn) {
  map_session m;
  auto* tree = static_cast<location*>(create(m.rt(), "l", 1, 3, 600, 600));
  // No frame runs between create and these checks, so image and bounds must be ready from
  // creation.
  EXPECT_EQ(m.rt().info(tree->image.index).name, "spr_tree");
  const rect b = tree->bounds();
  EXPECT_EQ(b.right - b.left, 120);
  EXPECT_EQ(b.bottom - b.top, 100);
}

}  // namespace
}  // namespace kingdom
