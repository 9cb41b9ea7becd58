#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "battle/battle_places.hpp"
#include "castle/army_screen.hpp"
#include "castle/castle_bot.hpp"
#include "data/battle_stats.hpp"
#include "platform/runtime/text_layout.hpp"
#include "platform/runtime/view_culling.hpp"
#include "platform/sdl/font_finder.hpp"
#include "platform/sdl/text_measure.hpp"
#include "shell/safe_area.hpp"
#include "test_session.hpp"

namespace kingdom {
namespace {

using testing::temp_folder;
using testing::test_session;

// The two phones a player holds sideways: the 6.1-inch Android the game is played on most, and the
// iPhone-sized one with a notch and a home bar. The page makes each a display 720 units tall, so that a CSS
// pixel is 720 / (its height in CSS px) units; its notch, where it has one, takes 47 CSS px at each side and
// 21 at the bottom.
struct phone {
  const char* name;
  double css_w, css_h;
  bool notched;
  double display_h = 720;  // a window's own height, at a density of 1

  double density() const { return display_h / css_h; }
  double display_w() const { return std::round(display_h * css_w / css_h); }
  display_insets insets() const {
    const double u = density();
    return notched ? display_insets{47 * u, 0, 47 * u, 21 * u} : display_insets{};
  }
  std::string framing() const { return std::string(name) + (notched ? " with its notch" : ""); }
};
const phone phones[] = {
    {"915 x 412", 915, 412, false},
    {"915 x 412", 915, 412, true},
    {"844 x 390", 844, 390, false},
    {"844 x 390", 844, 390, true},
};

// What a finger needs and what an eye needs on it: a digit's ink 12 CSS px tall.
constexpr double target_floor_css = 44, text_floor_css = 12;

// CSS pixels per scene unit in the present view.
double css_per_scene_unit(const runtime& rt) {
  const view_state& v = rt.view();
  return rt.fit().scale * v.port_w / v.w / rt.host().density();
}

std::string size_of(double w, double h) {
  std::ostringstream out;
  out.precision(3);
  out << w << " x " << h << " CSS px";
  return out.str();
}

// What the map scrolls: the world's figures and places, not the screens over them.
bool floors_of_the_world(const entity& e) {
  const std::string kind = kind_registry::name(e.kind());
  return kind == "neutral" || kind == "location" || kind == "castle" || kind == "hero";
}

// Where each text of a frame is painted, in display pixels, laid out with the game's fonts as a window
// renders it; no two texts of a screen may overlap, and none runs past the picture it is written on: the
// last unturned picture drawn before it whose box holds the text's anchor, a plaque, panel, button or banner.
// Figures are no plaques: a unit's picture, or one of the world's, that a name or the gold passes over.
struct text_fit {
  std::vector<std::string> overlaps, past_plaque;
  int texts = 0, on_plaques = 0;

  text_fit() {
    if (!TTF_WasInit()) TTF_Init();
    fonts_ = find_fonts();
  }
  ~text_fit() {
    for (auto& [key, f] : open_)
      if (f) TTF_CloseFont(f);
  }
  text_fit(const text_fit&) = delete;
  text_fit& operator=(const text_fit&) = delete;

  bool has_fonts() const { return fonts_.error.empty(); }

  void check(runtime& rt, const std::string& screen) {
    const view_state& v = rt.view();
    const port_fit fit = rt.fit();
    const double k = fit.scale * v.port_w / v.w;  // display pixels per scene unit
    const draw_list& frame = rt.last_frame();
    // A pixel of slack: the blocks' own rows and columns of padding carry no ink.
    constexpr double slack = 1;
    struct placed {
      std::string text;
      rect box;
    };
    std::vector<placed> boxes;
    struct picture {
      image_id image;
      rect box;  // in scene units
    };
    std::vector<picture> pictures;
    std::vector<image_id> figures;
    if (const battle_stats* units = rt.find<battle_stats>())
      for (int u = 1; u <= unit_count; ++u) figures.push_back(units->army_sprite(u));
    rt.each_entity([&](const entity& e) {
      if (floors_of_the_world(e)) figures.push_back(e.image.index);
    });
    const auto on_display = [&](const rect& r) {
      return rect{fit.offset_x + (r.left - v.x) * k, fit.offset_y + (r.top - v.y) * k,
                  fit.offset_x + (r.right - v.x) * k, fit.offset_y + (r.bottom - v.y) * k};
    };
    for (const draw_command& c : frame.commands()) {
      if (c.what == draw_command::type::image || c.what == draw_command::type::stretched) {
        if (c.image >= 0 && c.angle == 0 && c.alpha > 0 && !c.beside_view &&
            std::find(figures.begin(), figures.end(), c.image) == figures.end())
          pictures.push_back({c.image, picture_box(rt, c)});
        continue;
      }
      if (c.what != draw_command::type::text || frame.text_of(c).empty() || c.style.alpha <= 0) continue;
      const text_render_size size = text_render_size_of(c.face, c.style, k);
      TTF_Font* f = font(c.face, size.pixels);
      if (!f) continue;
      const text_block block = lay_out_text(f, frame.text_of(c), size.wrap, size.line);
      // The letters' block, without an outline's ring.
      const text_corner at = text_corner_of(c.style, fit.offset_x + (c.x - v.x) * k,
                                            fit.offset_y + (c.y - v.y) * k, block.width, block.height, 0);
      const rect box{at.left, at.top, at.left + block.width, at.top + block.height};
      boxes.push_back({std::string(frame.text_of(c)), box});
      ++texts;
      const auto under = std::find_if(pictures.rbegin(), pictures.rend(), [&](const picture& p) {
        return c.x >= p.box.left && c.x <= p.box.right && c.y >= p.box.top && c.y <= p.box.bottom;
      });
      if (under == pictures.rend()) continue;
      ++on_plaques;
      const rect plaque = on_display(under->box);
      if (box.left + slack < plaque.left || box.right - slack > plaque.right ||
          box.top + slack < plaque.top || box.bottom - slack > plaque.bottom)
        past_plaque.push_back(screen + ": \"" + std::string(frame.text_of(c)) + "\" runs past " +
                              rt.info(under->image).name);
    }
    for (std::size_t i = 0; i < boxes.size(); ++i)
      for (std::size_t j = i + 1; j < boxes.size(); ++j) {
        const rect& a = boxes[i].box;
        const rect b{boxes[j].box.left + slack, boxes[j].box.top + slack, boxes[j].box.right - slack,
                     boxes[j].box.bottom - slack};
        if (a.overlaps(b))
          overlaps.push_back(screen + ": \"" + boxes[i].text + "\" and \"" + boxes[j].text + "\"");
      }
  }

 private:
  // Where an unturned picture is painted, in scene units.
  static rect picture_box(const runtime& rt, const draw_command& c) {
    if (c.what == draw_command::type::stretched)
      return {std::min(c.x, c.x + c.xscale), std::min(c.y, c.y + c.yscale), std::max(c.x, c.x + c.xscale),
              std::max(c.y, c.y + c.yscale)};
    const image_info& info = rt.info(c.image);
    const image_offset o = drawn_origin(info, c.xscale, c.yscale);
    const double w = info.width * std::fabs(c.xscale), h = info.height * std::fabs(c.yscale);
    return {c.x - o.x, c.y - o.y, c.x - o.x + w, c.y - o.y + h};
  }

  TTF_Font* font(font face, int pixels) {
    const int index = face == font::font0 ? 0 : 1;
    const auto key = std::make_tuple(index, pixels);
    const auto found = open_.find(key);
    if (found != open_.end()) return found->second;
    const std::string& file = index == 0 ? fonts_.font0 : fonts_.font1;
    TTF_Font* f = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), pixels);
    open_.emplace(key, f);
    return f;
  }

  font_files fonts_;
  std::map<std::tuple<int, int>, TTF_Font*> open_;
};

// Every target under the pointer's reach in the view, and every text the frame draws, against the
// floors; what falls short is named with its screen.
// And with a notch, whatever the player reads or taps, but for the world that the map scrolls, lies in the
// safe area.
struct floors {
  std::vector<std::string> small_targets, small_texts, unsafe, under_advert;
  int targets = 0, texts = 0;
  text_fit* fit = nullptr;  // when set, also where each text is painted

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

  void check(runtime& rt, const std::string& screen) {
    if (fit) fit->check(rt, screen);
    const double k = css_per_scene_unit(rt);
    const view_state& v = rt.view();
    const rect view{v.x, v.y, v.x + v.w, v.y + v.h};
    const rect safe = safe_view(rt);
    rt.each_entity([&](const entity& e) {
      const bool target = (e.pointer_handlers & (handles::press | handles::release | handles::hold)) != 0;
      if (!target || !e.visible) return;
      const rect box = rt.touch_box(e);
      if (!box.overlaps(view)) return;
      if (!floors_of_the_world(e) && !inside(e.bounds(), safe))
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
    // The advert banner, in scene units: the game lays its words clear of it.
    const rect ad_display = rt.host().adverts().banner_area();
    const port_fit fit = rt.fit();
    const rect ad = ad_display.empty()
                        ? rect{}
                        : rect{fit.scene_x(v, ad_display.left), fit.scene_y(v, ad_display.top),
                               fit.scene_x(v, ad_display.right), fit.scene_y(v, ad_display.bottom)};
    const draw_list& frame = rt.last_frame();
    for (const draw_command& c : frame.commands()) {
      if (c.what != draw_command::type::text || frame.text_of(c).empty()) continue;
      ++texts;
      if (!ad.empty() && text_box(frame, c).overlaps(ad))
        under_advert.push_back(screen + ": \"" + std::string(frame.text_of(c)) +
                               "\" under the advert banner");
      if (!inside(text_box(frame, c), safe))
        unsafe.push_back(screen + ": \"" + std::string(frame.text_of(c)) + "\" under a notch");
      const double size = font_size(c.face) * c.style.scale * digit_ink_share * k;
      if (size < text_floor_css - 1e-9) {
        std::ostringstream out;
        out.precision(3);
        out << screen << ": \"" << frame.text_of(c) << "\" digits of " << size << " CSS px";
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
[[nodiscard]] bool walk_every_screen(floors& f, const phone& p) {
  const std::vector<road> roads = {
      {start_mode::menu,
       false,
       {{"menu", "frames 5", "menu"},
        {"intro",
         "tap " + std::to_string(p.display_w() / 2) + " " + std::to_string(p.display_h * 9 / 10) +
             "\nms 6500",
         "intro"}}},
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
        // The up arrow steps through the other four built dwellings and back to the first.
        {"recruitment, second dwelling", "scene_tap 195 130\nframes 3", "army_screen"},
        {"recruitment, third dwelling", "scene_tap 195 130\nframes 3", "army_screen"},
        {"recruitment, fourth dwelling", "scene_tap 195 130\nframes 3", "army_screen"},
        {"recruitment, fifth dwelling", "scene_tap 195 130\nframes 3", "army_screen"},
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
        {"tutorial in the castle", "camera 0 0\nscene_tap 100 100\nframes 40\nms 2500", "castle_ctr"},
        // Under the build screen's banner at the top.
        {"tutorial on the build screen", "scene_tap 600 390\nframes 3", "castle_ctr_b"},
        // Built, recruited, moved and out: the map's bottom banner comes back while the band still speaks.
        {"tutorial back on the map",
         "scene_tap 73 208\nframes 2\nscene_tap 320 430\nframes 2\nscene_tap 190 311\nframes 2\n"
         "scene_tap 320 270\nframes 2\nscene_tap 30 385\nframes 2\nscene_tap 36 438\nframes 2\nms 20000\n"
         "scene_tap 590 441\nframes 5",
         "tutorial"}}},
  };
  for (const road& r : roads) {
    temp_folder saves;
    if (r.saved) {
      const std::string copy = "cp '" KINGDOM_SOURCE "/docs/screens/tour/qor.dat' '" + saves.path() + "/'";
      if (std::system(copy.c_str()) != 0) return false;
    }
    test_session s(r.start, p.display_w(), p.display_h, 3, saves.path(), p.insets());
    s.game().adverts().set_density(p.density());
    for (const road::screen& screen : r.screens) {
      s.run(screen.script);
      bool shown = false;
      s.rt().each_kind_count(
          [&](const char* kind, int) { shown = shown || std::string(kind) == screen.shown_by; });
      const std::string where = screen.name + " (" + p.framing() + ")";
      EXPECT_TRUE(shown) << where << " is not up";
      f.check(s.rt(), where);
    }
  }
  return true;
}

TEST(phone_floors_test, every_target_on_every_screen_of_both_phones_takes_a_finger_of_44_css_px) {
  for (const phone& p : phones) {
    floors f;
    ASSERT_TRUE(walk_every_screen(f, p)) << p.framing();
    EXPECT_GT(f.targets, 100) << p.framing();
    EXPECT_TRUE(f.small_targets.empty()) << "targets under 44 x 44 CSS px:\n" << listed(f.small_targets);
  }
}

// With or without a notch, and on the smaller phone too, where the 640 x 480 screens are shown smaller.
TEST(phone_floors_test, every_text_on_every_screen_of_both_phones_has_digits_of_12_css_px) {
  for (const phone& p : phones) {
    floors f;
    ASSERT_TRUE(walk_every_screen(f, p)) << p.framing();
    EXPECT_GT(f.texts, 20) << p.framing();
    EXPECT_TRUE(f.small_texts.empty()) << "texts whose digits stand under 12 CSS px:\n"
                                       << listed(f.small_texts);
  }
}

// The banner keeps the place its rules give it; the tutorial's words and every other text stand clear of it.
TEST(phone_floors_test, no_text_on_either_phone_lies_under_the_advert_banner) {
  for (const phone& p : phones) {
    floors f;
    ASSERT_TRUE(walk_every_screen(f, p)) << p.framing();
    EXPECT_TRUE(f.under_advert.empty()) << listed(f.under_advert);
  }
}

TEST(phone_floors_test, on_a_phone_with_a_notch_all_the_player_reads_or_taps_lies_in_the_safe_area) {
  for (const phone& p : phones) {
    if (!p.notched) continue;
    floors f;
    ASSERT_TRUE(walk_every_screen(f, p)) << p.framing();
    EXPECT_GT(f.texts, 20) << p.framing();
    EXPECT_TRUE(f.unsafe.empty()) << listed(f.unsafe);
  }
}

// Two labels: "atk:" and a number written where a longer word runs into it, and a third well apart.
struct crowded_labels : entity {
  static constexpr const char* kind_name = "crowded_labels";
  void on_draw() override {
    text_style style;
    rt().draw().text(font::font1, 100, 100, "defence:", style);
    rt().draw().text(font::font1, 150, 100, "30", style);
    rt().draw().text(font::font1, 100, 300, "atk:", style);
  }
};

TEST(phone_floors_test, labels_that_run_into_each_other_are_named_and_labels_apart_are_not) {
  text_fit fit;
  ASSERT_TRUE(fit.has_fonts());
  test_session s(start_mode::continue_game);
  s.run("frames 1");
  s.rt().create<crowded_labels>(0, 0);
  s.run("frames 1");
  fit.check(s.rt(), "crowded");
  bool named = false;
  for (const std::string& o : fit.overlaps) {
    named = named || o == "crowded: \"defence:\" and \"30\"";
    EXPECT_EQ(o.find("atk:"), std::string::npos) << o;
  }
  EXPECT_TRUE(named) << listed(fit.overlaps);
}

// A plaque 100 units wide with a word that fits on it, a sentence that runs past it, and a word beside it.
struct worded_plaque : entity {
  static constexpr const char* kind_name = "worded_plaque";
  void on_draw() override {
    const image_id pixel = rt().image("spr_pixel_wh");
    rt().draw().stretched(pixel, 0, 100, 100, 100, 60);
    text_style style;
    rt().draw().text(font::font1, 110, 105, "gold", style);
    rt().draw().text(font::font1, 110, 135, "a sentence far too long", style);
    rt().draw().text(font::font1, 300, 105, "beside", style);
  }
};

TEST(phone_floors_test, a_text_that_runs_past_its_plaque_is_named_and_one_inside_or_beside_it_is_not) {
  text_fit fit;
  ASSERT_TRUE(fit.has_fonts());
  test_session s(start_mode::continue_game);
  s.run("frames 1");
  s.rt().create<worded_plaque>(0, 0);
  s.run("frames 1");
  fit.check(s.rt(), "plaque");
  bool named = false;
  for (const std::string& o : fit.past_plaque) {
    named = named || o == "plaque: \"a sentence far too long\" runs past spr_pixel_wh";
    EXPECT_EQ(o.find("gold"), std::string::npos) << o;
    EXPECT_EQ(o.find("beside"), std::string::npos) << o;
  }
  EXPECT_TRUE(named) << listed(fit.past_plaque);
}

// No two texts of a screen overlap, on both phones with and without their notch, where texts grow, and in
// the 1280 x 720 and 2340 x 1080 windows, each at a density of 1.
TEST(phone_floors_test, no_two_texts_of_a_screen_overlap_on_either_phone_or_in_a_window) {
  const phone displays[] = {phones[0],
                            phones[1],
                            phones[2],
                            phones[3],
                            {"a 1280 x 720 window", 1280, 720, false},
                            {"a 2340 x 1080 window", 2340, 1080, false, 1080}};
  for (const phone& d : displays) {
    SCOPED_TRACE(d.framing());
    text_fit fit;
    ASSERT_TRUE(fit.has_fonts());
    floors f;
    f.fit = &fit;
    ASSERT_TRUE(walk_every_screen(f, d));
    EXPECT_GT(fit.texts, 20);
    EXPECT_TRUE(fit.overlaps.empty()) << "texts that overlap:\n" << listed(fit.overlaps);
    EXPECT_GT(fit.on_plaques, 20);
    EXPECT_TRUE(fit.past_plaque.empty()) << "texts past their plaques:\n" << listed(fit.past_plaque);
  }
}

}  // namespace
}  // namespace kingdom
