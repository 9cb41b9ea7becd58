/*
 * Drives the castle's build screen through scripted presses in a running game session and checks
 * the objects, gold and dwelling table that result. A test marks some dwellings as built, walks
 * the hero in, opens the screen from the strip, holds an icon to bring up its panel, then presses
 * the buy or back button. The build screen and the castle view replace each other, so tests check
 * that one is gone when the other appears. The last test reads the castle catalogue directly,
 * without entering the castle.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "castle/army_screen.hpp"
#include "castle/building.hpp"
#include "castle/buy_build.hpp"
#include "castle/buy_build_info.hpp"
#include "castle/buy_button.hpp"
#include "castle/castle_bot_b.hpp"
#include "castle/castle_ctr_b.hpp"
#include "castle_session.hpp"
#include "data/castle_stats.hpp"
#include "frontend/tutorial.hpp"

namespace kingdom {
namespace {

using testing::castle_session;

// Indexed by dwelling number, so entry 0 is a filler. Icons 1 to 4 stand 160 apart at y 140, and
// icons 5 to 7 stand 210 apart at y 280.
constexpr std::pair<double, double> icon_place[8] = {{0, 0},     {20, 140}, {180, 140}, {340, 140},
                                                     {500, 140}, {50, 280}, {260, 280}, {470, 280}};

// Adds the build screen's gestures to castle_session. Pointers and references taken from rt()
// belong to the session, so a test looks objects up again after a gesture that may have destroyed
// them.
struct build_session : castle_session {
  explicit build_session(std::vector<int> built = {}, start_mode mode = start_mode::continue_game)
      : castle_session(mode) {
    // The dwellings are marked before the hero walks in, so the castle view is created with them
    // already in the table.
    for (int k : built) home().building[dwelling_id{k}] = 1;
    inside = walk_in();
  }
  bool inside = false;  // whether the hero reached the castle view; each test asserts it first
  // Taps the strip's build area; false when the build screen did not open.
  [[nodiscard]] bool open_build_screen() { return tap_build_area() && rt().exists<castle_ctr_b>(); }
  // Holds an icon for a frame, then lets go.
  void hold_icon(int k) {
    // The press lands inside the icon, off its corner: icon 6 at (260, 280) is pressed at (315,
    // 345). press runs one frame before release lets go and runs another, so the icon sees a
    // finger that stays down.
    press(icon_place[k].first + 55, icon_place[k].second + 65);
    release();
  }
  // The build screen's back button and a panel's stand on the same point, so this one tap serves
  // for both and lands on the whole stack when there are several.
  void back() { tap(560, 420); }
  // Null while no panel offers a purchase, so tests assert the result before reading through it.
  buy_button* buy() { return rt().find<buy_button>(); }
  std::string image_name(const entity& e) { return rt().info(e.image.index).name; }
};

// Dwellings 3 and 6 are built beforehand, so the icons must show both looks: the "_ok" image for
// those two and the plain one for the other five.
TEST(castle_build_test, the_build_screen_shows_seven_icons_with_the_built_ones_restored) {
  build_session c({3, 6});
  ASSERT_TRUE(c.inside);
  ASSERT_TRUE(c.open_build_screen());
  const castle_ctr_b* screen = c.rt().find<castle_ctr_b>();
  ASSERT_NE(screen, nullptr);
  // Opening the build screen removes the castle view's controller; the two must not be alive
  // together.
  EXPECT_FALSE(c.rt().exists<castle_ctr>());
  EXPECT_EQ(screen->m, 0);
  EXPECT_EQ(screen->n, 0);
  EXPECT_EQ(screen->local_castle_race, 1);
  ASSERT_EQ(c.rt().count<buy_build>(), 7);
  for (int k = 1; k <= 7; ++k) {
    // The screen keeps a handle to each icon by dwelling number. Looking the icons up through it
    // also proves that the handles point to the right ones.
    const buy_build* icon = c.rt().get<buy_build>(screen->icon[dwelling_id{k}]);
    ASSERT_NE(icon, nullptr) << k;
    EXPECT_EQ(icon->nb.value, k);
    EXPECT_EQ(icon->x, icon_place[k].first) << k;
    EXPECT_EQ(icon->y, icon_place[k].second) << k;
    const std::string plain = "spr_buy_build" + std::to_string(k);
    EXPECT_EQ(c.image_name(*icon), k == 3 || k == 6 ? plain + "_ok" : plain);
  }
  ASSERT_EQ(c.rt().count<castle_bot_b>(), 1);
  const castle_bot_b& back = *c.rt().find<castle_bot_b>();
  EXPECT_EQ(back.x, 560);
  EXPECT_EQ(back.y, 420);
  EXPECT_EQ(back.depth, -15);
}

// Follows the gold through both purchases: 1800 - 1000 for the dwelling leaves 800, and 800 - 80
// for the stack leaves 720.
TEST(castle_build_test, dwelling_one_is_bought_for_1000_and_then_a_peasant_stack_for_80_into_slot_1) {
  build_session c;
  ASSERT_TRUE(c.inside);
  ASSERT_EQ(c.player().gold[1], 1800);
  ASSERT_TRUE(c.open_build_screen());
  c.hold_icon(1);
  ASSERT_NE(c.buy(), nullptr);
  EXPECT_EQ(c.buy()->x, 320);
  EXPECT_EQ(c.buy()->y, 435);
  // The button carries the gold it was made with, which is what it later judges the price against.
  EXPECT_EQ(c.buy()->gold_, 1800);
  c.tap(320, 435);
  EXPECT_EQ(c.home().building[dwelling_id{1}], 1);
  EXPECT_EQ(c.player().gold[1], 800);
  // The purchase must clear the whole build screen, panel included, before the castle view
  // returns; a leftover button could still take presses there.
  EXPECT_FALSE(c.rt().exists<castle_ctr_b>());
  EXPECT_FALSE(c.rt().exists<buy_build>());
  EXPECT_FALSE(c.rt().exists<castle_bot_b>());
  EXPECT_FALSE(c.rt().exists<buy_build_info>());
  EXPECT_FALSE(c.rt().exists<buy_button>());
  ASSERT_EQ(c.rt().count<castle_ctr>(), 1);
  EXPECT_EQ(c.rt().view().w, 640);

  // The main building is a building object too, so the dwelling is picked out by its number
  // instead of taking the first one found.
  const building* dwelling = nullptr;
  for (const building& b : c.rt().all<building>())
    if (b.nb == 1) dwelling = &b;
  ASSERT_NE(dwelling, nullptr);
  EXPECT_EQ(dwelling->x, 109);
  EXPECT_EQ(dwelling->y, 258);
  EXPECT_EQ(c.label_faults(), "");

  // This point lies on dwelling 1, which stands at (109, 258), so the tap opens its recruitment
  // panel.
  c.tap(180, 330);
  ASSERT_TRUE(c.rt().exists<army_screen>());
  EXPECT_EQ(c.rt().find<army_screen>()->nb.value, 1);
  c.tap(195, 130);  // next: the only built dwelling again
  ASSERT_TRUE(c.rt().exists<army_screen>());
  EXPECT_EQ(c.rt().find<army_screen>()->nb.value, 1);
  // The recruitment panel's buy area: 100 peasants go to garrison slot 1, whose label stands at x
  // 80 * (1 - 1) = 0.
  c.tap(320, 275);
  EXPECT_EQ(c.player().gold[1], 720);
  EXPECT_EQ(c.home().castle_slot_army_id[1], 1);
  EXPECT_EQ(c.home().castle_slot_army_amount[1], 100);
  ASSERT_NE(c.label(false, 1), nullptr);
  EXPECT_EQ(c.label(false, 1)->x, 0);
  EXPECT_EQ(c.label_faults(), "");
}

TEST(castle_build_test, a_built_dwellings_panel_shows_its_price_and_no_buy_button) {
  build_session c({3});
  ASSERT_TRUE(c.inside);
  ASSERT_TRUE(c.open_build_screen());
  c.hold_icon(3);
  ASSERT_EQ(c.rt().count<buy_build_info>(), 1);
  const buy_build_info& panel = *c.rt().find<buy_build_info>();
  EXPECT_EQ(panel.nb.value, 3);
  EXPECT_EQ(c.rt().info(panel.building_sprite).name, "spr_buy_build3_ok");
  EXPECT_FALSE(c.rt().exists<buy_button>());
  // Two back buttons share one place here, the screen's at depth -15 and the panel's at -16, so
  // the depth is what tells them apart.
  int panel_backs = 0;
  for (const castle_bot_b& b : c.rt().all<castle_bot_b>()) {
    EXPECT_EQ(b.x, 560);
    EXPECT_EQ(b.y, 420);
    panel_backs += b.depth == -16;
  }
  EXPECT_EQ(panel_backs, 1);
  c.s.run("frames 1");
  std::vector<std::string> texts;
  for (const draw_command& d : c.rt().last_frame().commands())
    if (d.what == draw_command::type::text) texts.push_back(std::string(c.rt().last_frame().text_of(d)));
  // Each string must match a whole drawn text exactly, but its place is not checked. 6000 is the
  // price of dwelling 3 in the catalogue.
  for (const char* wanted :
       {"building cost:", "6000", "henchman", "atk:", "15", "dmg:", "10-14", "cost:", "400"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), wanted), texts.end()) << wanted;
}

// The price check uses the gold recorded when the panel opened. With 999 then and 5000 later,
// dwelling 1 at 1000 still looks faded and cannot be bought.
TEST(castle_build_test, the_buy_button_judges_the_price_against_the_gold_it_was_made_with) {
  struct gold_case {
    int dwelling;
    long long gold_when_made, gold_later;
    double alpha;
    bool buys;
  };
  // The cases cover gold equal to the price (1000 and 30000), one coin short (999), gold that
  // arrives too late, and 1800 against dwelling 2's 2000.
  for (const gold_case& g : {gold_case{1, 1000, 1000, 1, true}, gold_case{1, 999, 999, 0.3, false},
                             gold_case{1, 999, 5000, 0.3, false}, gold_case{7, 30000, 30000, 1, true},
                             gold_case{2, 1800, 1800, 0.3, false}}) {
    build_session c;
    ASSERT_TRUE(c.inside);
    // Must be set before the icon is held, because that is when the button is made and takes its
    // copy of the gold.
    c.player().gold[1] = g.gold_when_made;
    ASSERT_TRUE(c.open_build_screen());
    c.hold_icon(g.dwelling);
    ASSERT_NE(c.buy(), nullptr);
    c.player().gold[1] = g.gold_later;
    c.s.run("frames 1");
    EXPECT_EQ(c.buy()->image.alpha, g.alpha) << g.dwelling << " with " << g.gold_when_made;
    c.tap(320, 435);
    EXPECT_EQ(c.home().building[dwelling_id{g.dwelling}], g.buys ? 1 : 0);
    // In the cases that buy, the gold equals the price, so nothing is left; a refusal leaves the
    // later amount untouched.
    EXPECT_EQ(c.player().gold[1], g.buys ? 0 : g.gold_later);
    EXPECT_EQ(c.rt().exists<castle_ctr>(), g.buys);
    // A refused press keeps the panel open, whereas a purchase ends the build screen.
    EXPECT_EQ(c.rt().exists<buy_build_info>(), !g.buys);
  }
}

// With 5000 gold a second purchase at 1000 would be affordable, so a repeat while the finger stays
// down would show as 3000 instead of 4000.
TEST(castle_build_test, holding_the_buy_button_buys_at_once_and_only_once) {
  build_session c;
  ASSERT_TRUE(c.inside);
  c.player().gold[1] = 5000;
  ASSERT_TRUE(c.open_build_screen());
  c.hold_icon(1);
  // press does not release, so the checks that follow prove that the purchase happens on the way
  // down.
  c.press(320, 435);
  EXPECT_EQ(c.home().building[dwelling_id{1}], 1);
  EXPECT_EQ(c.player().gold[1], 4000);
  c.s.run("frames 10");
  c.release();
  EXPECT_EQ(c.player().gold[1], 4000);
  EXPECT_EQ(c.rt().count<castle_ctr>(), 1);
  EXPECT_FALSE(c.rt().exists<castle_ctr_b>());
}

// The stable's card ends at y 410 and the buy button that its panel makes begins at 405: the finger that
// opened the panel may be down on the new button. It buys nothing, however long it stays or wherever it
// slides; only a press that comes down on the button does.
TEST(castle_build_test, the_finger_that_opens_a_panel_never_buys_with_the_button_made_under_it) {
  const struct {
    const char* road;
    int held;     // frames held before the release; 0 lets go in the press's own frame
    bool slides;  // the thumb slides along the new button before it lets go
  } roads[] = {{"a finger's length", 3, false},
               {"a quick tap", 0, false},
               {"a long hold", 20, false},
               {"a sliding thumb", 2, true}};
  for (const auto& road : roads) {
    SCOPED_TRACE(road.road);
    build_session c;
    ASSERT_TRUE(c.inside);
    // Exactly the price of dwelling 6, so the button could buy if the opening finger counted; the
    // gold alone would not stop it.
    c.player().gold[1] = 20000;
    ASSERT_TRUE(c.open_build_screen());
    // The point lies on both the icon and the new button. The script is built whole and run once,
    // so that with held at 0 the release follows the press with no frame between them.
    std::string script = "scene_press 300 407\n";
    if (road.held > 0) script += "frames " + std::to_string(road.held) + "\n";
    if (road.slides) {
      // move takes raw window coordinates, unlike scene_press, so the scene point (340, 440) on
      // the button is converted through the fit for the current view.
      const port_fit f = c.rt().fit();
      script += "move " + std::to_string(f.raw_x(c.rt().view(), 340)) + " " +
                std::to_string(f.raw_y(c.rt().view(), 440)) + "\nframes 2\n";
    }
    c.s.run(script + "release\nframes 2");
    ASSERT_TRUE(c.rt().exists<buy_build_info>());
    ASSERT_NE(c.buy(), nullptr);
    EXPECT_EQ(c.buy()->nb.value, 6);
    EXPECT_EQ(c.home().building[dwelling_id{6}], 0);
    EXPECT_EQ(c.player().gold[1], 20000);
    // A fresh press on the same button must still work: it spends 20000 - 20000 = 0 and brings the
    // castle view back.
    c.s.run("scene_press 320 435\nframes 2\nrelease\nframes 1");
    EXPECT_EQ(c.home().building[dwelling_id{6}], 1);
    EXPECT_EQ(c.player().gold[1], 0);
    EXPECT_TRUE(c.rt().exists<castle_ctr>());
  }
}

TEST(castle_build_test, while_a_panel_is_open_no_icon_opens_another) {
  build_session c;
  ASSERT_TRUE(c.inside);
  ASSERT_TRUE(c.open_build_screen());
  c.hold_icon(2);
  // The list includes 2, the icon whose panel is already open, so a second panel for the same
  // dwelling is ruled out as well.
  for (int k : {1, 2, 5, 7}) c.hold_icon(k);
  EXPECT_EQ(c.rt().count<buy_build_info>(), 1);
  EXPECT_EQ(c.rt().find<buy_build_info>()->nb.value, 2);
  EXPECT_EQ(c.rt().count<buy_button>(), 1);
  // One back button belongs to the screen and one to the panel.
  EXPECT_EQ(c.rt().count<castle_bot_b>(), 2);
}

TEST(castle_build_test, the_panels_back_button_closes_the_panel_and_stays_as_an_ordinary_one) {
  build_session c;
  ASSERT_TRUE(c.inside);
  ASSERT_TRUE(c.open_build_screen());
  c.hold_icon(4);
  c.back();
  EXPECT_TRUE(c.rt().exists<castle_ctr_b>());
  EXPECT_FALSE(c.rt().exists<castle_ctr>());
  EXPECT_FALSE(c.rt().exists<buy_build_info>());
  EXPECT_FALSE(c.rt().exists<buy_button>());
  std::vector<int> depths;
  for (const castle_bot_b& b : c.rt().all<castle_bot_b>()) depths.push_back(b.depth);
  // The screen's button keeps -15, while the panel's moves from -16 to -11 and remains after its
  // panel is gone.
  EXPECT_EQ(depths, (std::vector<int>{-15, -11}));
  // The icons take presses again.
  c.hold_icon(5);
  EXPECT_EQ(c.rt().find<buy_build_info>()->nb.value, 5);
}

// Each panel opened and closed leaves one more back button in the same place. A single tap then
// reaches the stack, and it must not create the castle view once per button.
TEST(castle_build_test, stacked_back_buttons_leave_the_build_screen_exactly_once) {
  for (int panels : {0, 1, 3}) {
    build_session c;
    ASSERT_TRUE(c.inside);
    ASSERT_TRUE(c.open_build_screen());
    for (int p = 0; p < panels; ++p) {
      // Picks a different icon each round: 1, 2 and 3 when three panels are opened.
      c.hold_icon(p % 7 + 1);
      c.back();
      ASSERT_TRUE(c.rt().exists<castle_ctr_b>()) << panels;
    }
    EXPECT_EQ(c.rt().count<castle_bot_b>(), panels + 1);
    c.back();
    EXPECT_FALSE(c.rt().exists<castle_ctr_b>()) << panels;
    EXPECT_FALSE(c.rt().exists<castle_bot_b>()) << panels;
    EXPECT_FALSE(c.rt().exists<buy_build>()) << panels;
    EXPECT_EQ(c.rt().count<castle_ctr>(), 1) << panels;
    EXPECT_EQ(c.rt().count<castle_bot>(), 1) << panels;
    // Nothing was built, so the main building is the one that stands.
    EXPECT_EQ(c.rt().count<building>(), 1) << panels;
    EXPECT_EQ(c.label_faults(), "") << panels;
    EXPECT_EQ(c.home().building, (dwelling_table{})) << panels;
    EXPECT_EQ(c.player().gold[1], 1800) << panels;
    EXPECT_EQ(c.rt().view().w, 640) << panels;
    // The visiting hero must still be the castle's guest after the round trip, or the strip's hero
    // row would lose its owner.
    EXPECT_EQ(c.rt().get<hero>(c.home().hero_in_castle), &c.visitor()) << panels;
  }
}

TEST(castle_build_test, the_tutorial_is_told_each_step_of_the_castle_road) {
  // A continued game has no tutorial, so this test needs a new one.
  build_session c({}, start_mode::new_game);
  ASSERT_TRUE(c.inside);
  // The reference is held through the whole road, across both changes of screen. Each gesture must
  // move the step by exactly one, from 5 on entry to 11.
  const tutorial& t = *c.rt().find<tutorial>();
  EXPECT_EQ(t.i, 5);
  ASSERT_TRUE(c.open_build_screen());
  EXPECT_EQ(t.i, 6);
  c.hold_icon(1);
  EXPECT_EQ(t.i, 7);
  c.tap(320, 435);
  EXPECT_EQ(t.i, 8);
  c.tap(180, 330);
  EXPECT_EQ(t.i, 9);
  c.tap(320, 275);
  EXPECT_EQ(t.i, 10);
  // Garrison slot 1 is where the stack just bought has landed.
  c.tap_cell(false, 1);
  EXPECT_EQ(t.i, 11);
}

TEST(castle_build_test, the_catalogue_holds_race_ones_places_units_and_prices) {
  castle_session c;
  const castle_stats& stats = *c.rt().find<castle_stats>();
  struct row {
    int x, y, unit, price;
  };
  // Row 0 is blank so that a row's index is its dwelling number.
  const row rows[8] = {{},
                       {109, 258, 1, 1000},
                       {467, 174, 2, 2000},
                       {182, 127, 3, 6000},
                       {328, 184, 4, 10000},
                       {320, 24, 5, 15000},
                       {89, 178, 6, 20000},
                       {187, 15, 7, 30000}};
  EXPECT_EQ(c.rt().info(stats.castle_bcg[1]).name, "bcg_castle_h");
  EXPECT_EQ(c.rt().info(stats.main_build[1]).name, "spr_main_build");
  // Position entry 8 comes after the seven dwellings, so the loop below does not reach it.
  EXPECT_EQ(stats.build_pos_m[1][8], 193);
  EXPECT_EQ(stats.build_pos_n[1][8], 137);
  for (int k = 1; k <= 7; ++k) {
    const auto i = static_cast<std::size_t>(k);
    const dwelling_id d{k};
    EXPECT_EQ(stats.build_pos_m[1][i], rows[k].x) << k;
    EXPECT_EQ(stats.build_pos_n[1][i], rows[k].y) << k;
    EXPECT_EQ(stats.armyID_in_build[1][d], rows[k].unit) << k;
    EXPECT_EQ(c.rt().info(stats.build_[1][d]).name, "spr_castle_build" + std::to_string(k));
    const std::string icon = c.rt().info(stats.build_buy[1][d]).name;
    EXPECT_EQ(icon, "spr_buy_build" + std::to_string(k));
    EXPECT_NE(c.rt().lookup_image(icon + "_ok"), no_image) << icon;
    // Race 1's costs are rows 101 to 107. Column 6 holds the price in gold and columns 1 to 5 must
    // be zero; build_price has to agree with column 6.
    const auto& cost = stats.build_buy_cost[static_cast<std::size_t>(100 + k)];
    EXPECT_EQ(cost[6], rows[k].price) << k;
    for (int column = 1; column <= 5; ++column) EXPECT_EQ(cost[static_cast<std::size_t>(column)], 0);
    EXPECT_EQ(build_price(stats, 1, d), rows[k].price);
  }
  // Race 2 has no entries of its own.
  EXPECT_EQ(stats.castle_bcg[2], no_image);
  EXPECT_EQ(stats.armyID_in_build[2][dwelling_id{1}], 0);
  // A race without entries gives a price of 0, not an error, so a zero here means "no data" and
  // not a free dwelling.
  EXPECT_EQ(build_price(stats, 2, dwelling_id{1}), 0);
}

}  // namespace
}  // namespace kingdom
