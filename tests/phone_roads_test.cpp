#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "battle/battle_places.hpp"
#include "battle/cancel_magic.hpp"
#include "battle/open_book.hpp"
#include "battle_session.hpp"
#include "castle/army_screen.hpp"
#include "castle/buy_build_info.hpp"
#include "castle/castle_bot.hpp"
#include "castle/castle_ctr.hpp"
#include "castle/castle_ctr_b.hpp"
#include "castle_session.hpp"
#include "data/game_data.hpp"
#include "frontend/intro.hpp"
#include "frontend/sound.hpp"
#include "shell/control.hpp"
#include "shell/message.hpp"
#include "shell/message_yes_no.hpp"
#include "shell/safe_area.hpp"
#include "world/castle.hpp"
#include "world/hero.hpp"
#include "world_session.hpp"

namespace kingdom {
namespace {

using testing::battle_session;
using testing::castle_session;
using testing::test_session;
using testing::with;

// The phone the game is played on most: 915 x 412 CSS px, which the page makes a display of 1599 x 720
// units, 720 / 412 of them to a CSS pixel. Its slop of 8 CSS px is 14 units.
constexpr double phone_w = 1599, phone_h = 720, phone_density = 720.0 / 412;

// A continued game at level 40 on the phone, the view at the world origin, no tutorial.
struct phone_map {
  test_session s{start_mode::continue_game, phone_w, phone_h};
  phone_map() {
    s.game().adverts().set_density(phone_density);
    s.run("frames 1\ncamera 0 0");
    s.rt().find<game_data>()->level = 40;
  }
  hero& h() { return *s.rt().find<hero>(); }
  // The middle of an entity's picture, as a scene_tap's numbers.
  static std::string middle(const entity& e) {
    const rect box = e.bounds();
    return std::to_string((box.left + box.right) / 2) + " " + std::to_string((box.top + box.bottom) / 2);
  }
  entity& party(int number) {
    for (neutral& n : s.rt().all<neutral>())
      if (n.neutralID == number) return n;
    throw std::out_of_range("no such party");
  }
  entity& place(int kind) {
    for (location& l : s.rt().all<location>())
      if (l.building == kind) return l;
    throw std::out_of_range("no such location");
  }
};

TEST(phone_roads_test, a_press_that_slides_past_the_slop_drags_the_map_and_a_press_within_it_is_the_tap) {
  struct road {
    const char* what;
    std::function<entity&(phone_map&)> target;
    // The finger's way after its press, in display units, each step a frame: where it lets go.
    std::string way;
    bool chooses, drags;
  };
  const auto party = [](phone_map& m) -> entity& { return m.party(3); };
  const auto mill = [](phone_map& m) -> entity& { return m.place(1); };
  const auto home = [](phone_map& m) -> entity& { return *m.s.rt().find<castle>(); };
  const road roads[] = {
      {"party, still", party, "", true, false},
      {"party, 10 units", party, "move -10 0\nframes 1", true, false},
      {"party, 30 units", party, "move -30 0\nframes 1", false, true},
      {"party, out and back", party, "move -40 -20\nframes 1\nmove -2 0\nframes 1", false, true},
      {"location, still", mill, "", true, false},
      {"location, 12 units", mill, "move -6 -10\nframes 1", true, false},
      {"location, 60 units", mill, "move -60 0\nframes 1\nmove -60 0\nframes 1", false, true},
      {"castle, still", home, "", true, false},
      {"castle, 30 units", home, "move -30 -10\nframes 1", false, true},
  };
  for (const road& r : roads) {
    SCOPED_TRACE(r.what);
    phone_map m;
    entity& target = r.target(m);
    const rect box = target.bounds();
    // The finger's way is relative to the press: "move" lines below are offsets, made absolute here.
    const double px = (box.left + box.right) / 2, py = (box.top + box.bottom) / 2;
    std::string way;
    for (std::size_t at = 0; at < r.way.size();) {
      const std::size_t end = r.way.find('\n', at);
      const std::string line = r.way.substr(at, end == std::string::npos ? std::string::npos : end - at);
      at = end == std::string::npos ? r.way.size() : end + 1;
      double dx = 0, dy = 0;
      if (std::sscanf(line.c_str(), "move %lf %lf", &dx, &dy) == 2)
        way += "move " + std::to_string(px + dx) + " " + std::to_string(py + dy) + "\n";
      else
        way += line + "\n";
    }
    m.s.run("press " + std::to_string(px) + " " + std::to_string(py) + "\nframes 1\n" + way);
    EXPECT_FALSE(m.h().target_id) << "a press alone chooses nothing";
    m.s.run("release\nframes 1");
    EXPECT_EQ(m.h().target_id == target.ref(), r.chooses);
    EXPECT_EQ(target.solid, !r.chooses);
    // The map follows the finger from the press, within the slop too.
    const bool view_moved = m.s.rt().view().x != 0 || m.s.rt().view().y != 0;
    EXPECT_TRUE(r.drags ? view_moved : !r.way.empty() || !view_moved);
    EXPECT_FALSE(m.s.rt().exists<message>());
  }
}

TEST(phone_roads_test,
     a_tap_keeps_the_level_gate_and_the_refusals_and_the_press_closing_the_overlay_chooses_no_party) {
  phone_map m;
  m.s.rt().find<game_data>()->level = 1;
  entity& locked = m.party(3);
  m.s.run("scene_tap " + phone_map::middle(locked));
  ASSERT_TRUE(m.s.rt().exists<message>());
  EXPECT_EQ(m.s.rt().find<message>()->lvl, 2);
  EXPECT_FALSE(m.h().target_id);

  // A drag from a locked party tells nothing.
  m.s.rt().destroy_all<message>();
  m.s.run("scene_press " + phone_map::middle(locked) + "\nframes 1\nmove 40 40\nframes 1\nrelease\nframes 1");
  EXPECT_FALSE(m.s.rt().exists<message>());

  m.s.run("frames 30\ncamera 0 0");  // once the glide of the drag has run out
  m.s.rt().find<game_data>()->level = 40;
  m.h().draw_info = 1;
  entity& open = m.party(1);
  m.s.run("scene_tap " + phone_map::middle(open));
  EXPECT_EQ(m.h().draw_info, 0);
  EXPECT_FALSE(m.h().target_id) << "the press that closes the overlay chooses no party";
  m.s.run("scene_tap " + phone_map::middle(open));
  EXPECT_EQ(m.h().target_id, open.ref());
}

// Back on every panel and screen: each closes as its own close does, front to back, and only where nothing
// is open is the question asked. On the question, Back answers NO.
TEST(phone_roads_test, back_closes_the_topmost_panel_or_screen_and_asks_to_quit_only_where_nothing_is_open) {
  for (const char* key : {"back", "escape"}) {
    SCOPED_TRACE(key);
    const std::string press_key = std::string("key ") + key;
    auto asked = [](const runtime& rt) { return exit_question_asked(rt); };

    {
      SCOPED_TRACE("the map");
      testing::map_session m;
      m.s.run(press_key);
      EXPECT_TRUE(asked(m.rt()));
      m.s.run(press_key);  // NO
      EXPECT_EQ(m.rt().count<message_yes_no>(), 0);
      EXPECT_FALSE(m.rt().ended());
      m.s.run("frames 3\n" + press_key);
      EXPECT_TRUE(asked(m.rt())) << "asked again";
      m.s.run(press_key + "\nframes 3");
      EXPECT_EQ(m.rt().count<message_yes_no>(), 0);
      EXPECT_FALSE(m.rt().ended());
    }
    {
      SCOPED_TRACE("the hero overlay");
      testing::map_session m;
      m.h().draw_info = 1;
      m.s.run(press_key);
      EXPECT_EQ(m.h().draw_info, 0);
      EXPECT_FALSE(asked(m.rt()));
    }
    {
      SCOPED_TRACE("the castle view, the recruitment panel, the build screen and its information panel");
      castle_session c;
      c.home().building[dwelling_id{1}] = 1;
      ASSERT_TRUE(c.walk_in());
      c.tap(180, 330);  // dwelling 1
      ASSERT_TRUE(c.rt().exists<army_screen>());
      c.s.run(press_key);
      EXPECT_FALSE(c.rt().exists<army_screen>());
      EXPECT_TRUE(c.rt().exists<castle_ctr>());

      ASSERT_TRUE(c.tap_build_area());  // the build area
      ASSERT_TRUE(c.rt().exists<castle_ctr_b>());
      c.s.run("scene_press 75 205\nframes 1\nrelease\nframes 1");  // hold icon 1
      ASSERT_TRUE(c.rt().exists<buy_build_info>());
      c.s.run(press_key);
      EXPECT_FALSE(c.rt().exists<buy_build_info>());
      EXPECT_TRUE(c.rt().exists<castle_ctr_b>());
      c.s.run(press_key);
      EXPECT_FALSE(c.rt().exists<castle_ctr_b>());
      EXPECT_EQ(c.rt().count<castle_ctr>(), 1) << "a fresh castle view";
      EXPECT_EQ(c.rt().view().w, 640);

      c.s.run(press_key);
      EXPECT_FALSE(c.rt().exists<castle_ctr>());
      EXPECT_FALSE(c.rt().exists<castle_bot>());
      EXPECT_TRUE(c.home().solid);
      EXPECT_FALSE(c.home().hero_in_castle);
      EXPECT_EQ(c.rt().view().w, 1280) << "back on the map";
      EXPECT_FALSE(asked(c.rt()));
      c.s.run(press_key);
      EXPECT_TRUE(asked(c.rt()));
      c.s.run(press_key);
      EXPECT_FALSE(asked(c.rt()));
      EXPECT_FALSE(c.rt().ended());
    }
    {
      SCOPED_TRACE("a battle: aiming, the spell book and the field");
      battle_session b;
      b.open(with({{1, {1, 100}}}), with({{2, {1, 100}}}));
      b.tap(46, 444);
      ASSERT_TRUE(b.rt().exists<open_book>());
      b.tap(battle_place::spell_icon(1).x, battle_place::spell_icon(1).y);  // ice, 5 of the hero's 15 mana
      ASSERT_TRUE(b.rt().exists<cancel_magic>());
      b.s.run(press_key);
      EXPECT_FALSE(b.rt().exists<cancel_magic>());
      EXPECT_EQ(b.magic()->spell_active, 0);
      EXPECT_EQ(b.ctr()->magic_on, 0);

      b.tap(46, 444);
      ASSERT_TRUE(b.rt().exists<open_book>());
      b.s.run(press_key);
      EXPECT_FALSE(b.rt().exists<open_book>());
      EXPECT_EQ(b.magic()->spell_active, 0);
      EXPECT_FALSE(asked(b.rt()));

      b.s.run(press_key);
      EXPECT_TRUE(asked(b.rt()));
      EXPECT_TRUE(b.ctr());
      b.s.run(press_key);
      EXPECT_FALSE(asked(b.rt()));
      EXPECT_TRUE(b.ctr()) << "the battle goes on";
      EXPECT_FALSE(b.rt().ended());
    }
  }
}

}  // namespace
}  // namespace kingdom

namespace kingdom {
namespace {

sound* map_sound(runtime& rt) {
  for (sound& s : rt.all<sound>())
    if (s.on_map) return &s;
  return nullptr;
}

TEST(phone_roads_test,
     the_map_has_the_menus_sound_button_under_the_status_bar_kept_in_the_corner_of_the_safe_area) {
  // From the menu, with the music playing, into a new game's map: the button shows it plays.
  test_session s(start_mode::menu, phone_w, phone_h, 7, "", display_insets{82, 0, 82, 37});
  s.run("frames 2\ntap 800 620\nframes 2");
  ASSERT_TRUE(s.rt().exists<intro>());
  s.run("ms 25000");
  ASSERT_EQ(s.rt().scene_name(), "main_map");
  sound* button = map_sound(s.rt());
  ASSERT_TRUE(button);
  audio_service& audio = s.host().audio();
  EXPECT_TRUE(audio.is_playing(sound::music));
  EXPECT_EQ(button->image.frame, 0);

  // In the top-right corner of the safe area, under the status bar, wherever the map is dragged.
  for (const char* camera : {"camera 0 0", "camera 700 900"}) {
    SCOPED_TRACE(camera);
    s.run(std::string(camera) + "\nframes 1");
    const rect safe = safe_view(s.rt());
    EXPECT_EQ(safe.right, s.rt().view().x + phone_w - 82);
    EXPECT_EQ(button->x, safe.right - 30);
    EXPECT_GT(button->bounds().top, safe.top + 10 + 44);
    EXPECT_LE(button->bounds().right, safe.right);
  }

  // A tap switches the music off and on again; a drag that ends on it switches nothing.
  const std::string at = std::to_string(button->x) + " " + std::to_string(button->y);
  s.run("scene_tap " + at);
  EXPECT_FALSE(audio.is_playing(sound::music));
  EXPECT_EQ(button->image.frame, 1);
  s.run("scene_tap " + at);
  EXPECT_TRUE(audio.is_playing(sound::music));
  EXPECT_EQ(button->image.frame, 0);
  s.run("frames 30\nscene_press 700 300\nframes 1\nscene_press " + at + "\nframes 1\nrelease\nframes 1");
  EXPECT_TRUE(audio.is_playing(sound::music));
}

TEST(phone_roads_test,
     the_maps_sound_button_is_hidden_in_the_castle_view_and_the_build_screen_and_back_on_the_map) {
  castle_session c;
  sound* button = map_sound(c.rt());
  ASSERT_TRUE(button);
  EXPECT_TRUE(button->visible);
  EXPECT_EQ(button->image.frame, 1) << "a continued game starts without the menu's music";
  ASSERT_TRUE(c.walk_in());
  c.s.run("frames 1");
  EXPECT_FALSE(button->visible);
  ASSERT_TRUE(c.tap_build_area());
  EXPECT_FALSE(button->visible);
  c.s.run("key back\nkey back\nframes 1");
  EXPECT_FALSE(c.rt().exists<castle_ctr>());
  EXPECT_TRUE(button->visible);
}

}  // namespace
}  // namespace kingdom

namespace kingdom {
namespace {

// At 2340 x 1080 and density 2 the hero is 64 px square, 88 px of touch: a press just beside it, on the
// castle's picture, is the hero's.
TEST(phone_roads_test, a_press_just_beside_the_hero_standing_by_the_castle_opens_the_overlay_not_the_castle) {
  test_session s(start_mode::continue_game, 2340, 1080);
  s.game().adverts().set_density(2);
  s.run("frames 1\ncamera 0 0\nscene_tap 100 100");
  for (int frame = 0; frame < 300 && !s.rt().exists<castle_ctr>(); ++frame) s.run("frames 1");
  ASSERT_TRUE(s.rt().exists<castle_ctr>());
  s.run("key back\nframes 1");
  ASSERT_FALSE(s.rt().exists<castle_ctr>());
  const hero& h = *s.rt().find<hero>();
  const castle& home = *s.rt().find<castle>();
  const rect picture = h.bounds();
  // The hero came from below and to the right: the castle lies above it or to its left.
  const double cx = (picture.left + picture.right) / 2, cy = (picture.top + picture.bottom) / 2;
  double px = picture.left - 10, py = cy;
  if (!home.bounds().contains(px, py)) px = cx, py = picture.top - 10;
  if (!home.bounds().contains(px, py)) px = picture.left - 8, py = picture.top - 8;
  ASSERT_TRUE(home.bounds().contains(px, py)) << "the press lands on the castle's picture";
  ASSERT_FALSE(picture.contains(px, py));
  s.run("scene_press " + std::to_string(px) + " " + std::to_string(py) + "\nframes 2\nrelease\nframes 1");
  EXPECT_EQ(h.draw_info, 1) << "the hero's overlay";
  EXPECT_TRUE(home.solid) << "the castle was not chosen";
  s.run("frames 60");
  EXPECT_FALSE(s.rt().exists<castle_ctr>());
}

}  // namespace
}  // namespace kingdom

namespace kingdom {
namespace {

// The recruitment panel's arrows are 50 units square: 43 CSS px on the phone, where the view is drawn 1.5
// times larger. A press just beside an arrow's picture steps the dwelling all the same.
TEST(phone_roads_test, on_the_phone_a_press_just_beside_a_recruitment_arrow_steps_the_dwelling) {
  test_session s(start_mode::continue_game, phone_w, phone_h);
  s.game().adverts().set_density(phone_density);
  s.run("frames 1");
  castle& home = *s.rt().find<castle>();
  home.building[dwelling_id{1}] = home.building[dwelling_id{2}] = 1;
  s.run("camera 0 0\nscene_tap 100 100");
  for (int frame = 0; frame < 300 && !s.rt().exists<castle_ctr>(); ++frame) s.run("frames 1");
  ASSERT_TRUE(s.rt().exists<castle_ctr>());
  s.run("scene_tap 180 330");  // dwelling 1
  army_screen* panel = s.rt().find<army_screen>();
  ASSERT_TRUE(panel);
  ASSERT_EQ(panel->nb.value, 1);
  // The next arrow's area runs from x 170 to 220 and y 105 to 155.
  s.run("scene_tap 220.5 130");
  EXPECT_EQ(panel->nb.value, 2);
  s.run("scene_tap 195 184.6");  // just above the previous arrow, from y 185
  EXPECT_EQ(panel->nb.value, 1);
}

}  // namespace
}  // namespace kingdom
