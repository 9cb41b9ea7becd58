#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "frontend/continue_button.hpp"
#include "frontend/intro.hpp"
#include "frontend/menu.hpp"
#include "frontend/new_game.hpp"
#include "frontend/update_offer.hpp"
#include "save/save_format.hpp"
#include "shell/scenes.hpp"
#include "test_session.hpp"

namespace kingdom {
namespace {

// A line the menu draws, or null.
const draw_command* drawn_text(const draw_list& frame, const std::string& text) {
  for (const draw_command& d : frame.commands())
    if (d.what == draw_command::type::text && frame.text_of(d) == text) return &d;
  return nullptr;
}

// The menu's continue button made again after the platform's note is set, as a page's menu starts once
// its storage is known.
const continue_button& button_with_note(testing::test_session& s, const std::string& note) {
  const continue_button* before = s.rt().find<continue_button>();
  const double x = before->x, y = before->y;
  s.rt().destroy_all<continue_button>();
  s.host().set_storage_note(note);
  return s.rt().create<continue_button>(x, y);
}

// What the platform says of where the game is kept stands over Continue, once, at 12 CSS px or more on a
// phone (a 412 CSS px tall display), clear of the castle's gate; why a damaged save cannot be continued
// stays under it, clear of New game.
TEST(menu_notes_test, the_menu_says_over_continue_what_the_platform_says_of_where_the_game_is_kept) {
  const std::string off = "nothing will be kept: this browser keeps no data for this site";
  const std::string window = "this browser may not keep the game after this window closes";
  const std::string damaged = "cannot continue: it is 1024 KiB, too large to be a saved game";
  const struct {
    const char* save;  // "none", "good" or "too large"
    std::string note;
    double h;
    std::string under;
  } cases[] = {
      {"none", off, 720, ""},
      {"none", off, 1081, ""},
      {"good", window, 720, ""},
      {"too large", window, 720, damaged},
      {"too large", window, 1081, damaged},
      {"good", "", 720, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.save) + ", \"" + c.note + "\" at " + std::to_string(c.h));
    testing::temp_folder saves;
    if (std::string(c.save) != "none") {
      std::ofstream out(saves.path() + "/" + save_format::file_name, std::ios::binary);
      out << "[game_data]\ngold=4321\n";
      if (std::string(c.save) == "too large") out << std::string((1 << 20) + 10, ' ');
    }
    testing::test_session s(start_mode::menu, c.h * 16 / 9, c.h, 7, saves.path());
    s.run("frames 1");
    const continue_button& button = button_with_note(s, c.note);
    s.run("frames 1");
    const draw_list& frame = s.rt().last_frame();
    EXPECT_EQ(button.storage_note(), c.note);
    EXPECT_EQ(button.unreadable(), c.under);
    int texts = 0;
    for (const draw_command& d : frame.commands()) texts += d.what == draw_command::type::text ? 1 : 0;
    // The report link's line, and the one or two said here: each once.
    EXPECT_EQ(texts, 1 + (c.note.empty() ? 0 : 1) + (c.under.empty() ? 0 : 1));
    if (!c.note.empty()) {
      const draw_command* over = drawn_text(frame, c.note);
      ASSERT_NE(over, nullptr);
      const double line = over->style.scale * font_size(over->face);
      EXPECT_GE(line, c.h * 12 / 412);
      EXPECT_EQ(over->x, button.x);
      EXPECT_EQ(over->style.v, valign::bottom);
      EXPECT_LT(over->y, button.bounds().top);
      EXPECT_GT(over->y - line * 1.25, button.bounds().top - c.h / 10)
          << "the line stands close over the button";
    }
    if (!c.under.empty()) {
      const draw_command* under = drawn_text(frame, c.under);
      ASSERT_NE(under, nullptr);
      const double line = under->style.scale * font_size(under->face);
      EXPECT_GT(under->y, button.bounds().bottom);
      EXPECT_LT(under->y + line * 1.25, s.rt().find<new_game>()->bounds().top);
    }
  }
}

// The menu offers a new version only once one is ready, and one tap takes it; before that a tap there
// does nothing.
TEST(menu_notes_test, the_menu_offers_a_new_version_once_it_is_ready_and_one_tap_takes_it) {
  testing::test_session s(start_mode::menu);
  s.run("frames 2");
  const update_offer* offer = s.rt().find<update_offer>();
  ASSERT_NE(offer, nullptr);
  EXPECT_FALSE(offer->visible);
  const std::string tap = "tap " + std::to_string(offer->x) + " " + std::to_string(offer->y) + "\nframes 1";
  s.run(tap);
  EXPECT_EQ(s.host().updates_taken(), 0);
  EXPECT_EQ(drawn_text(s.rt().last_frame(), update_offer::label), nullptr);

  s.host().set_update_ready(true);
  s.run("frames 1");
  EXPECT_TRUE(offer->visible);
  const draw_command* line = drawn_text(s.rt().last_frame(), update_offer::label);
  ASSERT_NE(line, nullptr);
  EXPECT_GE(line->style.scale * font_size(line->face), 720.0 * 12 / 412);
  s.run(tap);
  EXPECT_EQ(s.host().updates_taken(), 1);
  EXPECT_EQ(s.rt().scene(), menu_scene) << "the tap opened nothing else";
}

// A game under way is never interrupted: the world has no offer, whatever the platform has ready, and
// neither has the intro of a new game begun from the menu.
TEST(menu_notes_test, a_game_under_way_has_no_offer_of_a_new_version) {
  for (const start_mode mode : {start_mode::new_game, start_mode::continue_game}) {
    testing::test_session s(mode);
    s.host().set_update_ready(true);
    s.run("frames 30");
    EXPECT_EQ(s.rt().find<update_offer>(), nullptr);
    EXPECT_EQ(s.host().updates_taken(), 0);
  }
  testing::test_session s(start_mode::menu);
  s.host().set_update_ready(true);
  s.run("frames 2");
  const update_offer* offer = s.rt().find<update_offer>();
  ASSERT_NE(offer, nullptr);
  const std::string tap_offer =
      "tap " + std::to_string(offer->x) + " " + std::to_string(offer->y) + "\nframes 1";
  s.run("tap 640 648\nframes 1");  // new game: no save, so the intro at once
  ASSERT_NE(s.rt().find<intro>(), nullptr);
  EXPECT_EQ(s.rt().find<update_offer>(), nullptr);
  s.run(tap_offer);
  EXPECT_EQ(s.host().updates_taken(), 0);
  EXPECT_EQ(drawn_text(s.rt().last_frame(), update_offer::label), nullptr);
}

}  // namespace
}  // namespace kingdom
