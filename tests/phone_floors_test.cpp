#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "battle/battle_places.hpp"
#include "castle/army_screen.hpp"
#include "castle/castle_bot.hpp"
#include "shell/safe_area.hpp"
#include "test_session.hpp"

namespace kingdom {
namespace {

using testing::temp_folder;
using testing::test_session;

// The phone the game is played on most: 915 x 412 CSS px at 2.625, which the page makes a display of
// 1599 x 720 units, 720 / 412 of them to a CSS pixel.
constexpr double phone_w = 1599, phone_h = 720, phone_density = 720.0 / 412;
// What a finger needs and what an eye needs on it.
constexpr double target_floor_css = 44, text_floor_css = 12;

// CSS pixels per scene unit in the present view.
double css_per_scene_unit(const runtime& rt) {
  const view_state& v = rt.view();
  return rt.fit().scale * v.port_w / v.w / phone_density;
}

std::string size_of(double w, double h) {
  std::ostringstream out;
  out.precision(3);
  out << w << " x " << h << " CSS px";
  return out.str();
}

// Every target under the pointer's reach in the view, and every text the frame draws, against the
// floors; what falls short is named with its screen.
// And with a notch, whatever the player reads or taps, but for the world that the map scrolls, lies in the
// safe area.
struct floors {
  std::vector<std::string> small_targets, small_texts, unsafe;
  int targets = 0, texts = 0;

  static bool inside(const rect& box, const rect& safe) {
    constexpr double within = 1e-6;
    return box.left >= safe.left - within && box.right <= safe.right + within &&
           box.top >= safe.top - within && box.bottom <= safe.bottom + within;
  }
  // A text's box, from its anchor and alignment: letters of these fonts are at most 0.7 of their size wide.
  static rect text_box(const draw_list& frame, const draw_command& c) {
    const double size = font_size(c.face) * c.style.scale;
    std::size_t longest = 0, lines = 0;
    for (std::string_view rest = frame.text_of(c);; ++lines) {
      const std::size_t hash = rest.find('#');
      longest = std::max(longest, rest.substr(0, hash).size());
      if (hash == std::string_view::npos) break;
      rest = rest.substr(hash + 1);
    }
    double w = 0.7 * size * static_cast<double>(longest);
    if (c.style.wrap_width > 0) w = std::min(w, c.style.wrap_width * c.style.scale);
    const double h = size * static_cast<double>(lines + 1);
    const double left = c.style.h == halign::left ? c.x : c.style.h == halign::centre ? c.x - w / 2 : c.x - w;
    const double top = c.style.v == valign::top ? c.y : c.style.v == valign::middle ? c.y - h / 2 : c.y - h;
    return {left, top, left + w, top + h};
  }
  static bool of_the_world(const entity& e) {
    const std::string kind = kind_registry::name(e.kind());
    return kind == "neutral" || kind == "location" || kind == "castle" || kind == "hero";
  }

  void check(runtime& rt, const std::string& screen) {
    const double k = css_per_scene_unit(rt);
    const view_state& v = rt.view();
    const rect view{v.x, v.y, v.x + v.w, v.y + v.h};
    const rect safe = safe_view(rt);
    rt.each_entity([&](const entity& e) {
      const bool target = (e.pointer_handlers & (handles::press | handles::release | handles::hold)) != 0;
      if (!target || !e.visible) return;
      const rect box = rt.touch_box(e);
      if (!box.overlaps(view)) return;
      if (!of_the_world(e) && !inside(e.bounds(), safe))
        unsafe.push_back(screen + ": " + kind_registry::name(e.kind()) + " under a notch");
      ++targets;
      const double w = (box.right - box.left) * k, h = (box.bottom - box.top) * k;
      if (w < target_floor_css - 1e-9 || h < target_floor_css - 1e-9)
        small_targets.push_back(screen + ": " + kind_registry::name(e.kind()) + " " + size_of(w, h));
    });
    // The strip's cells and its build and exit areas are tested by the strip itself.
    if (rt.exists<castle_bot>()) {
      ++targets;
      const double w = castle_bot::cell_w * k, h = castle_bot::cell_h * k;
      if (w < target_floor_css || h < target_floor_css)
        small_targets.push_back(screen + ": a cell of the army strip " + size_of(w, h));
    }
    if (const army_screen* panel = rt.find<army_screen>()) {
      for (const rect& a : panel->touch_areas()) {
        ++targets;
        const double w = (a.right - a.left) * k, h = (a.bottom - a.top) * k;
        if (w < target_floor_css - 1e-9 || h < target_floor_css - 1e-9)
          small_targets.push_back(screen + ": a control of the recruitment panel " + size_of(w, h));
      }
    }
    const draw_list& frame = rt.last_frame();
    for (const draw_command& c : frame.commands()) {
      if (c.what != draw_command::type::text || frame.text_of(c).empty()) continue;
      ++texts;
      if (!inside(text_box(frame, c), safe))
        unsafe.push_back(screen + ": \"" + std::string(frame.text_of(c)) + "\" under a notch");
      const double size = font_size(c.face) * c.style.scale * k;
      if (size < text_floor_css - 1e-9) {
        std::ostringstream out;
        out.precision(3);
        out << screen << ": \"" << frame.text_of(c) << "\" " << size << " CSS px";
        small_texts.push_back(out.str());
      }
    }
  }
};

std::string listed(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += "  " + line + "\n";
  return all;
}

// One session per road, each screen checked where the tour of the screens shows it.
struct road {
  start_mode start;
  bool saved;  // starts from the tour's saved game: level 8, five dwellings, a full army, 35 of 80 mana
  struct screen {
    std::string name, script;
    const char* shown_by;  // a kind that exists while the screen is up
  };
  std::vector<screen> screens;
};

// A place of the battle, as a scene_tap's numbers: the battle stands at the world's origin.
std::string scene_place(point p) {
  return std::to_string(p.x) + " " + std::to_string(p.y);
}

// False when a road could not be set out; each screen that is not up is a failure of its own.
[[nodiscard]] bool walk_every_screen(floors& f, const display_insets& notch = {}) {
  const std::vector<road> roads = {
      {start_mode::menu, false, {{"menu", "frames 5", "menu"}, {"intro", "tap 800 648\nms 6500", "intro"}}},
      {start_mode::continue_game,
       true,
       {{"map", "frames 3\ncamera 0 0\nframes 2", "hero"},
        {"hero overlay", "scene_press 300 300\nframes 2\nrelease\nframes 2", "hero"},
        {"map, level toast", "scene_tap 300 300\nframes 2\nscene_tap 990 510\nframes 6", "message"},
        {"exit dialog", "key back\nframes 2", "message_yes_no"}}},
      {start_mode::continue_game,
       true,
       {{"castle view", "frames 3\ncamera 0 0\nscene_tap 100 100\nframes 40", "castle_ctr"},
        {"recruitment", "scene_tap 190 311\nframes 5", "army_screen"},
        {"build screen", "scene_tap 490 310\nframes 2\nscene_tap 600 390\nframes 3", "castle_ctr_b"},
        {"build screen, information panel", "scene_press 120 350\nframes 3", "buy_build_info"}}},
      {start_mode::continue_game,
       true,
       {{"battle", "frames 3\ncamera 0 0\nscene_tap 500 230\nframes 60", "battle_ctr"},
        {"spell book", "scene_tap 46 444\nframes 3", "open_book"},
        {"aiming", "scene_tap " + scene_place(battle_place::spell_icon(1)) + "\nframes 3", "cancel_magic"},
        {"battle, target chosen", "scene_tap 320 400\nframes 3\nscene_tap 590 217\nframes 2", "battle_ctr"},
        {"victory banner", "scene_tap 280 340\nframes 70", "battle_end"},
        {"prize count-up", "scene_tap 320 240\nframes 16", "battle_sum"}}},
      {start_mode::new_game,
       false,
       {{"tutorial on the map", "frames 80", "tutorial"},
        {"tutorial in the castle", "camera 0 0\nscene_tap 100 100\nframes 40\nms 2500", "castle_ctr"}}},
  };
  for (const road& r : roads) {
    temp_folder saves;
    if (r.saved) {
      const std::string copy = "cp '" KINGDOM_SOURCE "/docs/screens/tour/qor.dat' '" + saves.path() + "/'";
      if (std::system(copy.c_str()) != 0) return false;
    }
    test_session s(r.start, phone_w, phone_h, 3, saves.path(), notch);
    s.game().adverts().set_density(phone_density);
    for (const road::screen& screen : r.screens) {
      s.run(screen.script);
      bool shown = false;
      s.rt().each_kind_count(
          [&](const char* kind, int) { shown = shown || std::string(kind) == screen.shown_by; });
      EXPECT_TRUE(shown) << screen.name << " is not up";
      f.check(s.rt(), screen.name);
    }
  }
  return true;
}

TEST(phone_floors_test, every_target_on_every_screen_of_the_phone_takes_a_finger_of_44_css_px) {
  floors f;
  ASSERT_TRUE(walk_every_screen(f));
  EXPECT_GT(f.targets, 100);
  EXPECT_TRUE(f.small_targets.empty()) << "targets under 44 x 44 CSS px:\n" << listed(f.small_targets);
}

TEST(phone_floors_test, every_text_on_every_screen_of_the_phone_is_at_least_12_css_px) {
  floors f;
  ASSERT_TRUE(walk_every_screen(f));
  EXPECT_GT(f.texts, 20);
  EXPECT_TRUE(f.small_texts.empty()) << "texts under 12 CSS px:\n" << listed(f.small_texts);
}

// A phone held with its notch on the left or the right: 47 CSS px at each side, 21 at the bottom for the
// home bar.
TEST(phone_floors_test, on_a_phone_with_a_notch_all_the_player_reads_or_taps_lies_in_the_safe_area) {
  const double unit = phone_density;
  floors f;
  ASSERT_TRUE(walk_every_screen(f, display_insets{47 * unit, 0, 47 * unit, 21 * unit}));
  EXPECT_GT(f.texts, 20);
  EXPECT_TRUE(f.unsafe.empty()) << listed(f.unsafe);
}

}  // namespace
}  // namespace kingdom
