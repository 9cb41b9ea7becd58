/*
 * Tests how units are recruited in the castle view: pressing a standing dwelling opens a panel,
 * whose areas buy a stack of 100, step to another built dwelling or close it. recruit_session
 * marks the dwellings, optionally walks the hero in, and wraps the taps. Tests then compare the
 * gold, the garrison tables, the strip's labels and any toast with the expected result. The last
 * two tests read the drawn frame itself for the panel's texts and the unit's animation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "castle/army_screen.hpp"
#include "castle/stat_block.hpp"
#include "castle_session.hpp"
#include "data/battle_stats.hpp"
#include "shell/message.hpp"

namespace kingdom {
namespace {

using testing::castle_session;

// A press point on each standing dwelling of race 1 that no other building covers.
constexpr std::pair<double, double> dwelling_point[8] = {{0, 0},     {180, 330}, {600, 250}, {191, 200},
                                                         {440, 250}, {440, 60},  {120, 200}, {220, 50}};
// The centres of the panel's press areas. The bounds test shows their reach: 25 each way for the
// next arrow, 35 for buying and 30 for closing.
constexpr std::pair<double, double> next_arrow{195, 130}, previous_arrow{195, 210}, buy{320, 275},
    close{490, 310};

struct recruit_session : castle_session {
  // With enter false the hero stays outside and inside remains false. A test can then fill the
  // garrison first and call walk_in itself, so that the labels are made from the filled slots.
  explicit recruit_session(std::vector<int> built, bool enter = true) {
    for (int k : built) home().building[dwelling_id{k}] = 1;
    if (enter) inside = walk_in();
  }
  bool inside = false;  // whether the hero reached the castle view, when it was to enter
  // The dwelling must be 1 to 7 and already built, since the tap goes to a point in the castle
  // view and not to the object.
  void open(int dwelling) { tap(dwelling_point[dwelling].first, dwelling_point[dwelling].second); }
  // Declaring this overload hides the base's two-number tap, which the using line below brings
  // back.
  void tap(std::pair<double, double> at) { castle_session::tap(at.first, at.second); }
  using castle_session::tap;
  army_screen* panel() { return rt().find<army_screen>(); }
  // Gives the image name of the message on show, or an empty string when there is none, so "no
  // toast" can be compared like any other result.
  std::string toast() {
    const message* m = rt().find<message>();
    return m ? m->image_name : "";
  }
};

TEST(castle_recruitment_test, pressing_a_dwelling_opens_its_panel_and_the_main_building_opens_none) {
  recruit_session c({1, 2});
  ASSERT_TRUE(c.inside);
  // A point on the main building, which recruits nothing.
  c.tap(280, 200);
  EXPECT_EQ(c.panel(), nullptr);
  c.open(2);
  ASSERT_NE(c.panel(), nullptr);
  EXPECT_EQ(c.panel()->nb.value, 2);
  EXPECT_EQ(c.panel()->m, 0);
  EXPECT_EQ(c.panel()->n, 0);
  EXPECT_EQ(c.panel()->army_to_buy, 0);
  // Another dwelling pressed while the panel is up, outside its controls, opens no second one.
  c.open(1);
  EXPECT_EQ(c.rt().count<army_screen>(), 1);
  EXPECT_EQ(c.panel()->nb.value, 2);
}

// The expected gold is the old gold less the price of 100 units: dwelling 7 takes 4000 from 5000
// and leaves 1000. Gold equal to the price is enough, as 80 for dwelling 1 and 800 for dwelling 4
// show.
TEST(castle_recruitment_test, a_stack_of_100_goes_into_the_first_empty_garrison_slot_for_its_price) {
  struct buy_case {
    int dwelling;
    long long gold;
    std::vector<std::pair<int, int>> filled;  // garrison slots filled before: (slot, unit)
    int slot;                                 // where the stack lands
    int unit;
    long long gold_after;
  };
  // With slots 1 and 2 filled the stack is expected in slot 4, not 3, which fits the first-empty
  // rule because the scenario's garrison already holds slot 3.
  for (const buy_case& b :
       {buy_case{1, 1800, {}, 1, 1, 1720}, buy_case{1, 80, {}, 1, 1, 0},
        buy_case{1, 1800, {{1, 4}}, 2, 1, 1720}, buy_case{1, 1800, {{1, 4}, {2, 4}}, 4, 1, 1720},
        buy_case{7, 5000, {}, 1, 7, 1000}, buy_case{4, 800, {{1, 2}}, 2, 4, 0}}) {
    recruit_session c({b.dwelling}, false);
    for (const auto& [slot, unit] : b.filled) {
      c.home().castle_slot_army_id[static_cast<std::size_t>(slot)] = unit;
      c.home().castle_slot_army_amount[static_cast<std::size_t>(slot)] = 10;
    }
    ASSERT_TRUE(c.walk_in());
    // Set after the walk, just before the panel opens, so the sum checked afterwards depends on
    // nothing earlier.
    c.player().gold[1] = b.gold;
    c.open(b.dwelling);
    c.tap(buy);
    const std::string which = "dwelling " + std::to_string(b.dwelling) + " slot " + std::to_string(b.slot);
    EXPECT_EQ(c.panel(), nullptr) << which;
    EXPECT_EQ(c.player().gold[1], b.gold_after) << which;
    const auto s = static_cast<std::size_t>(b.slot);
    EXPECT_EQ(c.home().castle_slot_army_id[s], b.unit) << which;
    EXPECT_EQ(c.home().castle_slot_army_amount[s], 100) << which;
    const army_lable_c* l = c.label(false, b.slot);
    ASSERT_NE(l, nullptr) << which;
    // Slots are 80 wide and counted from 1, so a stack in slot 4 has its label at x 240.
    EXPECT_EQ(l->x, 80 * (b.slot - 1)) << which;
    EXPECT_EQ(l->amount_of_army, 100) << which;
    EXPECT_EQ(c.label_faults(), "") << which;
    EXPECT_EQ(c.toast(), "") << which;
  }
}

// Money is checked before room: with 79 gold and a full garrison the toast is about money. One
// coin short of 80 is already a refusal.
TEST(castle_recruitment_test, no_money_and_no_place_close_the_panel_with_a_toast_and_take_nothing) {
  struct refusal {
    long long gold;
    bool garrison_full;
    const char* toast;
  };
  for (const refusal& r : {refusal{79, false, "spr_no_money"}, refusal{0, false, "spr_no_money"},
                           refusal{100000, true, "spr_no_place"}, refusal{79, true, "spr_no_money"}}) {
    castle_session c;
    c.home().building[dwelling_id{1}] = 1;
    if (r.garrison_full)
      for (int k = 1; k <= 7; ++k) {
        // The slots are filled with unit 2 while dwelling 1 sells unit 1, so no slot is empty and
        // none holds the unit being bought.
        c.home().castle_slot_army_id[static_cast<std::size_t>(k)] = 2;
        c.home().castle_slot_army_amount[static_cast<std::size_t>(k)] = 5;
      }
    ASSERT_TRUE(c.walk_in());
    c.player().gold[1] = r.gold;
    // Copies taken after the hero is inside and before the press, so that comparing them later
    // proves that the refusal left both tables alone.
    const slot_table ids = c.home().castle_slot_army_id, amounts = c.home().castle_slot_army_amount;
    const int labels = c.rt().count<army_lable_c>();
    c.tap(dwelling_point[1].first, dwelling_point[1].second);
    ASSERT_TRUE(c.rt().exists<army_screen>());
    c.tap(buy.first, buy.second);
    const message* m = c.rt().find<message>();
    ASSERT_NE(m, nullptr) << r.toast;
    EXPECT_EQ(m->image_name, r.toast);
    EXPECT_FALSE(c.rt().exists<army_screen>()) << r.toast;
    EXPECT_EQ(c.player().gold[1], r.gold) << r.toast;
    EXPECT_EQ(c.home().castle_slot_army_id, ids) << r.toast;
    EXPECT_EQ(c.home().castle_slot_army_amount, amounts) << r.toast;
    EXPECT_EQ(c.rt().count<army_lable_c>(), labels) << r.toast;
  }
}

// The steps skip dwellings that are not built and wrap at both ends: from 7 next goes to 2 when 2,
// 5 and 7 stand, and from 2 previous goes to 7. With a single dwelling both arrows stay on it.
TEST(castle_recruitment_test, the_arrows_step_through_the_built_dwellings_both_ways) {
  struct arrow_case {
    std::vector<int> built;
    int opened_on;
    std::vector<std::pair<bool, int>> presses;  // (next?, dwelling shown afterwards)
  };
  for (const arrow_case& a :
       {arrow_case{{2, 5, 7}, 5, {{true, 7}, {true, 2}, {true, 5}, {false, 2}, {false, 7}, {false, 5}}},
        arrow_case{{1}, 1, {{true, 1}, {false, 1}}},
        arrow_case{{1, 7}, 7, {{true, 1}, {false, 7}, {false, 1}}}}) {
    recruit_session c(a.built);
    ASSERT_TRUE(c.inside);
    c.open(a.opened_on);
    ASSERT_NE(c.panel(), nullptr);
    // The presses act on one panel in turn, so each starts from the dwelling that the previous one
    // showed.
    for (const auto& [next, shown] : a.presses) {
      c.tap(next ? next_arrow : previous_arrow);
      ASSERT_NE(c.panel(), nullptr);
      EXPECT_EQ(c.panel()->nb.value, shown) << "opened on " << a.opened_on;
    }
  }
}

// A point on an edge is outside. The close area is centred on x 490 with a reach of 30, so 461 and
// 519 close the panel while 460 and 520 do nothing.
TEST(castle_recruitment_test, the_four_areas_have_strict_bounds) {
  struct press_case {
    double x, y;
    const char* effect;  // "none", "close", "next", "buy"
  };
  for (const press_case& p :
       {press_case{460, 310, "none"}, press_case{461, 281, "close"}, press_case{519, 339, "close"},
        press_case{520, 310, "none"}, press_case{490, 340, "none"}, press_case{170, 130, "none"},
        press_case{171, 106, "next"}, press_case{219, 154, "next"}, press_case{195, 155, "none"},
        press_case{195, 185, "none"}, press_case{285, 275, "none"}, press_case{286, 241, "buy"},
        press_case{354, 309, "buy"}, press_case{320, 310, "none"}, press_case{320, 160, "none"}}) {
    // A second built dwelling is needed for an arrow to have a visible effect; with one it would
    // return to dwelling 1 and look like "none".
    recruit_session c({1, 2});
    ASSERT_TRUE(c.inside);
    c.open(1);
    c.tap(p.x, p.y);
    const std::string where = std::to_string(p.x) + ", " + std::to_string(p.y);
    // The effect is deduced from what is left. A missing panel means a purchase if the gold fell
    // below the starting 1800, otherwise a close; a panel showing dwelling 2 means an arrow was
    // hit.
    const std::string seen = !c.panel()                        ? (c.player().gold[1] < 1800 ? "buy" : "close")
                             : c.panel()->nb == dwelling_id{2} ? "next"
                                                               : "none";
    EXPECT_EQ(seen, p.effect) << where;
  }
}

TEST(castle_recruitment_test, the_panel_names_the_unit_and_shows_its_stat_block) {
  struct stat_case {
    int dwelling;
    std::vector<std::string> values;  // atk, def, dmg, hth, cost
    const char* name;
  };
  for (const stat_case& sc : {stat_case{1, {"5", "3", "3-5", "20", "80"}, "peasant"},
                              stat_case{7, {"50", "20", "50-70", "50", "4000"}, "mage"}}) {
    recruit_session c({sc.dwelling});
    ASSERT_TRUE(c.inside);
    c.open(sc.dwelling);
    c.s.run("frames 1");
    const draw_list& d = c.rt().last_frame();
    std::vector<const draw_command*> texts;
    // The pointers refer into the frame's draw list, so no further frame is run while they are in
    // use.
    for (const draw_command& cmd : d.commands())
      if (cmd.what == draw_command::type::text) texts.push_back(&cmd);
    // Returns the first text that matches exactly, which suits the name and the labels. Values can
    // repeat, as the mage's 50 does for atk and hth, so those are matched by line further down.
    auto find = [&](const std::string& s) -> const draw_command* {
      for (const draw_command* t : texts)
        if (d.text_of(*t) == s) return t;
      return nullptr;
    };
    ASSERT_NE(find(sc.name), nullptr) << sc.name;
    EXPECT_EQ(find(sc.name)->face, font::font1);
    const char* labels[] = {"atk:", "def:", "dmg:", "hth:", "cost:"};
    const draw_command* first = find(labels[0]);
    ASSERT_NE(first, nullptr);
    for (int i = 0; i < 5; ++i) {
      const draw_command* label = find(labels[i]);
      ASSERT_NE(label, nullptr) << labels[i];
      EXPECT_EQ(label->x, first->x) << labels[i];
      // Lines are measured from the first label, so the block may stand anywhere but its spacing
      // must be exact.
      EXPECT_EQ(label->y, first->y + stat_block::recruitment.line_spacing * i) << labels[i];
      // The value stands to the right of its label, on its line.
      const draw_command* value = nullptr;
      for (const draw_command* t : texts)
        if (t->y == label->y && t->x > label->x && d.text_of(*t) == sc.values[static_cast<std::size_t>(i)])
          value = t;
      EXPECT_NE(value, nullptr) << labels[i] << " " << sc.values[static_cast<std::size_t>(i)];
    }
  }
}

// The phase z grows by 0.3 with each drawn frame, and the frame shown is z rounded, modulo the
// image's frame count. Moving to another dwelling does not reset z.
TEST(castle_recruitment_test, the_unit_animates_at_three_tenths_of_a_frame_across_dwellings) {
  recruit_session c({1, 2});
  ASSERT_TRUE(c.inside);
  c.open(1);
  ASSERT_NE(c.panel(), nullptr);
  const battle_stats& units = *c.rt().find<battle_stats>();
  // The parties on the map draw unit images too: the panel's stands in its card.
  auto drawn_frame = [&](int unit) {
    for (const draw_command& d : c.rt().last_frame().commands())
      if (d.what == draw_command::type::image && d.image == units.army_sprite(unit) && d.x > 150 &&
          d.x < 490 && d.y > 40 && d.y < 320)
        return d.frame;
    return -1;
  };
  // The panel was made by the press and has been drawn in the press's and the release's frames.
  EXPECT_NEAR(c.panel()->z, 0.6, 1e-9);
  const int frames1 = c.rt().info(units.army_sprite(1)).frames;
  // Counting starts at 3 because the opening tap already drew two frames; at 3 the phase is 0.9,
  // which rounds to frame 1.
  for (int drawn = 3; drawn <= 40; ++drawn) {
    c.s.run("frames 1");
    const double z = 0.3 * drawn;
    ASSERT_NEAR(c.panel()->z, z, 1e-9);
    // The expected frame comes from the panel's own z, not the computed one. After 5 frames both
    // are about 1.5, where a tiny summing error could round the two differently.
    ASSERT_EQ(drawn_frame(1), static_cast<int>(std::lround(c.panel()->z)) % frames1) << drawn;
  }
  c.tap(next_arrow);
  ASSERT_EQ(c.panel()->nb.value, 2);
  // The tap on the arrow draws two more frames, 40 + 2 = 42, so z is 12.6 and rounds to 13 before
  // the modulo.
  EXPECT_NEAR(c.panel()->z, 0.3 * 42, 1e-9);
  EXPECT_EQ(drawn_frame(2), std::lround(c.panel()->z) % c.rt().info(units.army_sprite(2)).frames);
}

}  // namespace
}  // namespace kingdom
