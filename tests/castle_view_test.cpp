/*
 * Walks a hero into a castle through castle_session, taps cells of the strip at the bottom of the
 * view and compares the slot data of castle and hero with the labels that show it. A test that
 * needs other stacks or dwellings changes the data before walk_in(), then taps, where a first tap
 * selects a stack and the next one moves, swaps or drops it. garrison_of() and army_of() read the
 * slots back, and slots() writes the expected ones in the same shape. The remaining tests cover
 * what a press opens, where a release in the last column leads, and what is put back when the hero
 * leaves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "castle/army_screen.hpp"
#include "castle/building.hpp"
#include "castle/castle_ctr_b.hpp"
#include "castle/castle_entry.hpp"
#include "castle_session.hpp"
#include "shell/view_modes.hpp"

namespace kingdom {
namespace {

using testing::castle_session;
using stacks = std::array<std::pair<int, int>, 8>;  // (unit id, amount) by slot 1..7

// Copies the castle's two parallel slot arrays into one array of pairs. The result is a snapshot,
// so one taken before a press can be compared with one taken after it.
stacks garrison_of(castle_session& c) {
  stacks out{};
  // Slots count from 1, so index 0 keeps its zero pair, as it does in slots(), and whole arrays
  // can be compared.
  for (int k = 1; k <= 7; ++k) {
    const auto i = static_cast<std::size_t>(k);
    out[i] = {c.home().castle_slot_army_id[i], c.home().castle_slot_army_amount[i]};
  }
  return out;
}
// Does the same for the hero row, which is stored in the hero's own arrays and not in the
// castle's.
stacks army_of(castle_session& c) {
  stacks out{};
  for (int k = 1; k <= 7; ++k) {
    const auto i = static_cast<std::size_t>(k);
    out[i] = {c.visitor().slot_army_id[i], c.visitor().slot_army_amount[i]};
  }
  return out;
}
// Builds an expected row from the filled slots alone: slots({{4, {2, 80}}}) means 80 of unit 2 in
// slot 4. Slots left out stay {0, 0}, so a comparison also demands that an emptied slot has both
// its unit id and its amount cleared. The index is unchecked and must lie in 0..7.
stacks slots(std::initializer_list<std::pair<int, std::pair<int, int>>> filled) {
  stacks out{};
  for (const auto& [slot, stack] : filled) out[static_cast<std::size_t>(slot)] = stack;
  return out;
}

// Pins the state on entry that the other tests build on: a 640 x 480 view, the strip from y 360
// down, the hero registered in the castle and no banner.
TEST(castle_view_test, the_hero_walks_in_and_the_strip_shows_the_garrison_and_the_heros_army) {
  castle_session c;
  ASSERT_TRUE(c.walk_in());
  const castle_ctr& view = *c.rt().find<castle_ctr>();
  EXPECT_EQ(view.x, 0);
  EXPECT_EQ(view.y, 0);
  EXPECT_EQ(c.rt().view().w, 640);
  EXPECT_EQ(c.rt().view().h, 480);
  EXPECT_EQ(c.rt().get<hero>(c.home().hero_in_castle), &c.visitor());
  EXPECT_FALSE(c.s.game().adverts().banner());
  ASSERT_NE(c.strip(), nullptr);
  EXPECT_EQ(c.strip()->x, 0);
  EXPECT_EQ(c.strip()->y, 360);
  // No dwelling is built in a new castle: only the main building stands.
  ASSERT_EQ(c.rt().count<building>(), 1);
  // The count of one asserted above makes this lookup unambiguous.
  const building& main = *c.rt().find<building>();
  EXPECT_EQ(main.nb, 8);
  EXPECT_EQ(main.x, 193);
  EXPECT_EQ(main.y, 137);

  struct expected {
    bool hero_row;
    int slot, unit, amount;
  };
  // The three garrison stacks and the hero's one stack are the starting position of the strip
  // cases further down.
  for (const expected& e : {expected{false, 3, 1, 100}, expected{false, 5, 2, 80}, expected{false, 7, 3, 90},
                            expected{true, 4, 1, 100}}) {
    const army_lable_c* l = c.label(e.hero_row, e.slot);
    ASSERT_NE(l, nullptr) << "slot " << e.slot;
    // Columns are 80 wide and slot 1 starts at 0, so slot 3 stands at 160 and slot 7 at 480. The
    // strip from x 560 on is left for the build and exit areas.
    EXPECT_EQ(l->x, 80 * (e.slot - 1));
    EXPECT_EQ(l->armyID, e.unit);
    EXPECT_EQ(l->amount_of_army, e.amount);
  }
  EXPECT_EQ(c.label_faults(), "");
}

// Opens the view directly instead of through walk_in(), so that no hero is inside. Three labels
// then stand for the garrison's three stacks.
TEST(castle_view_test,
     a_castle_view_without_a_visitor_shows_the_garrison_only_and_keeps_stacks_out_of_the_hero_row) {
  castle_session c;
  switch_to_battle_view(c.rt());
  c.s.run("camera 0 0");
  open_castle_view(c.rt());
  c.s.run("frames 1");
  EXPECT_EQ(c.rt().count<army_lable_c>(), 3);
  // The first tap picks up garrison slot 3 and the second aims at the hero row. With no hero to
  // receive it the stack must stay where it was, and the selection is dropped as well.
  c.tap_cell(false, 3);
  c.tap_cell(true, 3);
  EXPECT_EQ(garrison_of(c), slots({{3, {1, 100}}, {5, {2, 80}}, {7, {3, 90}}}));
  EXPECT_EQ(c.selected(), nullptr);
  EXPECT_EQ(c.label_faults(), "");
}

// Each case starts from the scenario's garrison (slots 3, 5, 7) and the hero's one stack (slot 4), then
// taps cells of the strip in turn: (hero row?, slot).
struct strip_case {
  // Becomes part of the test's name, so it must be unique and made of letters, digits and
  // underscores.
  const char* name;
  // Taps work in pairs, one to select and one to act; a case with four taps makes two exchanges in
  // a row.
  std::vector<std::pair<bool, int>> taps;
  // Both rows are given in full, so a stack that vanishes or turns up twice fails the case.
  stacks garrison, army;
};

// Carries the parameter and no state; a new castle_session per case keeps the cases independent.
class strip_rules : public ::testing::TestWithParam<strip_case> {};

// Checks both rows after the last tap. The selection must be gone whether the move was carried out
// or refused.
TEST_P(strip_rules, slot_data_follows_the_labels) {
  castle_session c;
  ASSERT_TRUE(c.walk_in());
  for (const auto& [hero_row, slot] : GetParam().taps) c.tap_cell(hero_row, slot);
  EXPECT_EQ(garrison_of(c), GetParam().garrison);
  EXPECT_EQ(army_of(c), GetParam().army);
  EXPECT_EQ(c.selected(), nullptr);
  EXPECT_EQ(c.label_faults(), "");
}

// The hero must keep a stack. Tapping hero slot 4 and then the empty garrison slot 1 changes
// nothing, since it would take his last one, while a tap on the filled slot 5 swaps and leaves him
// 80 of unit 2. In the case where a hero stack moves up, garrison slot 7 first goes to hero slot
// 1; with 90 of unit 3 there, slot 4 is free to move to garrison slot 2. Stacks of the same unit
// are not merged by these moves: the first case ends with 100 of unit 1 in both slots 3 and 5.
INSTANTIATE_TEST_SUITE_P(castle_view_test, strip_rules,
                         ::testing::Values(strip_case{"garrison_swaps_with_hero",
                                                      {{false, 5}, {true, 4}},
                                                      slots({{3, {1, 100}}, {5, {1, 100}}, {7, {3, 90}}}),
                                                      slots({{4, {2, 80}}})},
                                           strip_case{"hero_swaps_with_garrison",
                                                      {{true, 4}, {false, 7}},
                                                      slots({{3, {1, 100}}, {5, {2, 80}}, {7, {1, 100}}}),
                                                      slots({{4, {3, 90}}})},
                                           strip_case{"two_garrison_stacks_swap",
                                                      {{false, 3}, {false, 7}},
                                                      slots({{3, {3, 90}}, {5, {2, 80}}, {7, {1, 100}}}),
                                                      slots({{4, {1, 100}}})},
                                           strip_case{"garrison_stack_moves_along_its_row_with_its_amount",
                                                      {{false, 5}, {false, 1}},
                                                      slots({{1, {2, 80}}, {3, {1, 100}}, {7, {3, 90}}}),
                                                      slots({{4, {1, 100}}})},
                                           strip_case{"garrison_stack_moves_down_to_the_hero",
                                                      {{false, 7}, {true, 1}},
                                                      slots({{3, {1, 100}}, {5, {2, 80}}}),
                                                      slots({{1, {3, 90}}, {4, {1, 100}}})},
                                           strip_case{"hero_stack_moves_up_once_another_stays",
                                                      {{false, 7}, {true, 1}, {true, 4}, {false, 2}},
                                                      slots({{2, {1, 100}}, {3, {1, 100}}, {5, {2, 80}}}),
                                                      slots({{1, {3, 90}}})},
                                           strip_case{"hero_stack_moves_along_its_row",
                                                      {{true, 4}, {true, 7}},
                                                      slots({{3, {1, 100}}, {5, {2, 80}}, {7, {3, 90}}}),
                                                      slots({{7, {1, 100}}})},
                                           strip_case{"two_hero_stacks_swap",
                                                      {{false, 5}, {true, 2}, {true, 2}, {true, 4}},
                                                      slots({{3, {1, 100}}, {7, {3, 90}}}),
                                                      slots({{2, {1, 100}}, {4, {2, 80}}})},
                                           strip_case{"the_heros_whole_army_stays_with_the_hero",
                                                      {{true, 4}, {false, 1}},
                                                      slots({{3, {1, 100}}, {5, {2, 80}}, {7, {3, 90}}}),
                                                      slots({{4, {1, 100}}})},
                                           strip_case{"the_heros_only_stack_still_swaps_with_the_garrison",
                                                      {{true, 4}, {false, 5}},
                                                      slots({{3, {1, 100}}, {5, {1, 100}}, {7, {3, 90}}}),
                                                      slots({{4, {2, 80}}})}),
                         [](const ::testing::TestParamInfo<strip_case>& info) {
                           // Names the cases after their text instead of GoogleTest's default
                           // running index.
                           return std::string(info.param.name);
                         });

// Where dwellings overlap, the one drawn on top takes the press: the henchmen's door lies over the
// peasants' dwelling, the mage tower's foot over the henchmen's roof.
TEST(castle_view_test, where_dwellings_overlap_the_one_drawn_on_top_takes_the_press) {
  const struct {
    const char* spot;
    double x, y;
    int front, behind;  // behind: 0 when only one dwelling lies there
  } spots[] = {{"the henchmen's door", 230, 280, 3, 1},
               {"the mage tower's foot", 220, 135, 7, 3},
               {"the peasants' dwelling alone", 150, 330, 1, 0}};
  // A session per spot, because the recruitment screen opened by one press would still be there
  // for the next.
  for (const auto& spot : spots) {
    SCOPED_TRACE(spot.spot);
    castle_session c;
    // Marks the dwellings as built before the hero enters; a new castle shows just its main
    // building.
    for (int k = 1; k <= dwelling_count; ++k) c.home().building[dwelling_id{k}] = 1;
    ASSERT_TRUE(c.walk_in());
    const building* front = nullptr;
    const building* behind = nullptr;
    // For the spot with behind 0 no building matches, so the pointer stays null and the overlap
    // checks are skipped.
    for (const building& b : c.rt().all<building>()) {
      if (b.nb == spot.front) front = &b;
      if (b.nb == spot.behind) behind = &b;
    }
    ASSERT_NE(front, nullptr);
    // Proves that the spot really lies in the front dwelling, and below in the one behind too;
    // without an overlap the press would say nothing about which is on top.
    ASSERT_TRUE(front->bounds().contains(spot.x, spot.y));
    if (behind) {
      ASSERT_TRUE(behind->bounds().contains(spot.x, spot.y));
      // Drawn later, so on top.
      int front_at = -1, behind_at = -1, i = 0;
      // The position in the command list is the drawing order. The last match is kept for each
      // picture, and -1 means that it was not drawn.
      for (const draw_command& d : c.rt().last_frame().commands()) {
        if (d.what == draw_command::type::image && d.image == front->image.index) front_at = i;
        if (d.what == draw_command::type::image && d.image == behind->image.index) behind_at = i;
        ++i;
      }
      EXPECT_GT(front_at, behind_at);
    }
    // The press is held for two frames before the release, and one more frame runs before the
    // screen is looked for.
    c.s.run("scene_press " + std::to_string(spot.x) + " " + std::to_string(spot.y) +
            "\nframes 2\nrelease\nframes 1");
    ASSERT_TRUE(c.rt().exists<army_screen>());
    // The screen's dwelling number tells which of the overlapping dwellings took the press.
    EXPECT_EQ(c.rt().find<army_screen>()->nb.value, spot.front);
  }
}

// The limit concerns picking up: a hero stack of one refuses selection, yet it can be the target
// of a swap started in the garrison.
TEST(castle_view_test, a_hero_stack_of_one_cannot_be_selected_but_can_be_swapped_into) {
  castle_session c;
  // Changed before walk_in(), so that the labels are created with this amount.
  c.visitor().slot_army_amount[4] = 1;
  ASSERT_TRUE(c.walk_in());
  c.tap_cell(true, 4);
  EXPECT_EQ(c.selected(), nullptr);
  c.tap_cell(false, 1);  // an empty cell: nothing is selected, so nothing moves
  EXPECT_EQ(army_of(c), slots({{4, {1, 1}}}));

  c.tap_cell(false, 5);
  EXPECT_EQ(c.selected(), c.label(false, 5));
  c.tap_cell(true, 4);
  // The single unit and the 80 of unit 2 changed places, so garrison slot 5 now holds the stack of
  // one that the last tap selects.
  EXPECT_EQ(garrison_of(c), slots({{3, {1, 100}}, {5, {1, 1}}, {7, {3, 90}}}));
  EXPECT_EQ(army_of(c), slots({{4, {2, 80}}}));
  EXPECT_EQ(c.label_faults(), "");
  // In the garrison a stack of one is selected like any other.
  c.tap_cell(false, 5);
  EXPECT_EQ(c.selected(), c.label(false, 5));
}

// Runs three rounds in one session; each round starts without a selection because the one before
// must have dropped it.
TEST(castle_view_test, pressing_the_selection_keeps_it_and_any_press_off_the_slot_area_drops_it) {
  castle_session c;
  ASSERT_TRUE(c.walk_in());
  struct drop {
    const char* what;
    double x, y;
  };
  for (const drop& d : {drop{"the main building", 280, 200}, drop{"the backdrop", 40, 40},
                        drop{"the build area", 600, 380}}) {
    c.tap_cell(false, 3);
    // The second tap on the same cell must not act as a toggle.
    c.tap_cell(false, 3);
    EXPECT_EQ(c.selected(), c.label(false, 3)) << d.what;
    // A press there drops the selection; its release is moved off the strip so that it leaves nothing.
    c.press(d.x, d.y);
    // The build area is one of the three places, and a release there would open the build view.
    c.s.run("move 40 40");
    c.release();
    EXPECT_EQ(c.selected(), nullptr) << d.what;
    EXPECT_TRUE(c.rt().exists<castle_ctr>()) << d.what;
  }
  // Dropping a selection moves nothing, so the garrison is as it was at the start.
  EXPECT_EQ(garrison_of(c), slots({{3, {1, 100}}, {5, {2, 80}}, {7, {3, 90}}}));
}

// Reads the last frame's drawing commands, so it checks what reaches the screen and not just the
// label objects.
TEST(castle_view_test, a_selected_label_glows_and_every_bar_shows_its_slot_amount) {
  castle_session c;
  // An amount unlike the garrison's shows that a bar takes its value from its own slot.
  c.visitor().slot_army_amount[4] = 35;
  ASSERT_TRUE(c.walk_in());
  c.tap_cell(false, 5);
  c.s.run("frames 1");
  const image_id glow = c.rt().lookup_image("spr_army_lable_glow");
  std::vector<std::pair<double, double>> glows;
  std::vector<std::array<double, 5>> bars;
  for (const draw_command& d : c.rt().last_frame().commands()) {
    if (d.what == draw_command::type::image && d.image == glow) glows.push_back({d.x, d.y});
    if (d.what == draw_command::type::bar) {
      EXPECT_EQ(d.direction, bar_direction::bottom_to_top);
      EXPECT_FALSE(d.show_back);
      EXPECT_FALSE(d.show_border);
      bars.push_back({d.x, d.y, d.x2, d.y2, d.amount});
    }
  }
  // One glow, at the selected cell: slot 5 starts at 80 * (5 - 1) = 320, and the garrison row at
  // 360.
  EXPECT_EQ(glows, (std::vector<std::pair<double, double>>{{320, 360}}));
  // Sorting by x first makes the check independent of the order in which the bars are drawn.
  std::sort(bars.begin(), bars.end());
  // A bar is 6 wide and 54 high and starts 3 below the top of its 60 high row: 363 to 417 for the
  // garrison, 423 to 477 for the hero. The fifth number is the amount.
  EXPECT_EQ(bars, (std::vector<std::array<double, 5>>{{160, 363, 166, 417, 100},
                                                      {240, 423, 246, 477, 35},
                                                      {320, 363, 326, 417, 80},
                                                      {480, 363, 486, 417, 90}}));
}

// Leaving has to undo what entry changed: the castle's solidity, the registered hero, the view's
// size and the banner.
TEST(castle_view_test, the_exit_area_returns_to_the_map_with_the_castle_solid_again) {
  castle_session c;
  ASSERT_TRUE(c.walk_in());
  const double hero_x = c.visitor().x, hero_y = c.visitor().y;
  // While the hero is inside, the castle is not solid and this step is free. The same step is
  // tested again after leaving, where it must be blocked.
  EXPECT_TRUE(c.rt().place_free(c.visitor(), hero_x - 5, hero_y - 5));
  ASSERT_TRUE(c.tap_exit_area());
  EXPECT_FALSE(c.rt().exists<castle_ctr>());
  EXPECT_FALSE(c.rt().exists<castle_bot>());
  EXPECT_FALSE(c.rt().exists<army_lable_c>());
  EXPECT_FALSE(c.rt().exists<building>());
  EXPECT_FALSE(c.rt().exists<castle_ctr_b>());
  EXPECT_TRUE(c.home().solid);
  EXPECT_EQ(c.rt().get<hero>(c.home().hero_in_castle), nullptr);
  EXPECT_EQ(c.rt().view().x, 0);
  EXPECT_EQ(c.rt().view().y, 0);
  EXPECT_EQ(c.rt().view().w, 1280);
  EXPECT_EQ(c.rt().view().h, 720);
  ASSERT_TRUE(c.s.game().adverts().banner());
  EXPECT_EQ(c.s.game().adverts().banner()->y, 720 - 80);
  // Gives a leftover walk time to show itself; the hero has to stand where he was on entry.
  c.s.run("frames 30");
  EXPECT_EQ(c.visitor().x, hero_x);
  EXPECT_EQ(c.visitor().y, hero_y);
  // The castle blocks the hero's walk again: the hero cannot step into it.
  EXPECT_FALSE(c.rt().place_free(c.visitor(), c.visitor().x - 5, c.visitor().y - 5));
}

// Probes both sides of the borders. A release at x 560 or y 360 stays in the castle, while 561 and
// 361 already lead to the build view; y 420 still leads there and 421 leads to the map.
TEST(castle_view_test, a_release_on_the_last_column_leaves_by_its_area_with_strict_bounds) {
  struct release_case {
    double x, y;
    const char* leads_to;  // "castle", "build" or "map"
  };
  for (const release_case& r :
       {release_case{560, 400, "castle"}, release_case{561, 361, "build"}, release_case{639, 400, "build"},
        release_case{600, 420, "build"}, release_case{600, 421, "map"}, release_case{600, 479, "map"},
        release_case{600, 360, "castle"}}) {
    // A release may leave the castle, so a fresh session is needed for the next point.
    castle_session c;
    ASSERT_TRUE(c.walk_in());
    c.tap(r.x, r.y);
    const std::string where = std::to_string(r.x) + ", " + std::to_string(r.y);
    // The controller object that exists tells the view; with neither present the game is back on
    // the map.
    const std::string seen = c.rt().exists<castle_ctr_b>() ? "build"
                             : c.rt().exists<castle_ctr>() ? "castle"
                                                           : "map";
    EXPECT_EQ(seen, r.leads_to) << where;
    if (seen == "build") {
      EXPECT_EQ(c.rt().view().w, 640) << where;
      EXPECT_EQ(c.rt().view().h, 480) << where;
      // The build view still counts as being inside: the castle stays passable and the hero stays
      // registered, while the strip, labels and buildings are gone.
      EXPECT_FALSE(c.home().solid) << where;
      EXPECT_EQ(c.rt().get<hero>(c.home().hero_in_castle), &c.visitor()) << where;
      EXPECT_FALSE(c.rt().exists<castle_bot>()) << where;
      EXPECT_FALSE(c.rt().exists<army_lable_c>()) << where;
      EXPECT_FALSE(c.rt().exists<building>()) << where;
      ASSERT_TRUE(c.s.game().adverts().banner()) << where;
      EXPECT_EQ(c.s.game().adverts().banner()->y, 0) << where;
    }
  }
}

// The panel must not block the strip: garrison slot 5 and hero slot 4 swap while it is open, and
// it stays open afterwards.
TEST(castle_view_test, the_strip_works_under_the_recruitment_panel_and_its_exit_closes_the_panel) {
  castle_session c;
  c.home().building[dwelling_id{1}] = 1;
  ASSERT_TRUE(c.walk_in());
  c.tap(180, 300);  // dwelling 1
  ASSERT_TRUE(c.rt().exists<army_screen>());
  c.tap_cell(false, 5);
  c.tap_cell(true, 4);
  EXPECT_TRUE(c.rt().exists<army_screen>());
  EXPECT_EQ(army_of(c), slots({{4, {2, 80}}}));
  EXPECT_EQ(c.label_faults(), "");
  ASSERT_TRUE(c.tap_exit_area());
  EXPECT_FALSE(c.rt().exists<army_screen>());
  EXPECT_FALSE(c.rt().exists<castle_ctr>());
}

// Thousands of presses anywhere on the strip, with stacks of one in the hero's army: after every press
// each occupied slot has exactly one label in its row and column, and no stack is lost or duplicated.
TEST(castle_view_test, labels_match_the_slots_after_every_press_of_a_random_session) {
  castle_session c;
  hero& h = c.visitor();
  // Index 0 is unused. Slots 1 and 6 hold single units, which cannot be selected, next to larger
  // stacks and two empty slots, so random presses reach each of these cases.
  h.slot_army_id = {0, 4, 0, 5, 1, 0, 6, 7};
  h.slot_army_amount = {0, 1, 0, 40, 100, 0, 1, 15};
  // Adds a garrison stack of one, which can be picked up, unlike the hero's.
  c.home().castle_slot_army_id[1] = 2;
  c.home().castle_slot_army_amount[1] = 1;
  ASSERT_TRUE(c.walk_in());
  ASSERT_EQ(c.label_faults(), "");
  // Collects the filled slots of both rows and sorts them. Moves and swaps leave the list equal,
  // while a lost, doubled or altered stack changes it.
  auto all_stacks = [&] {
    std::vector<std::pair<int, int>> all;
    for (int k = 1; k <= 7; ++k) {
      const auto i = static_cast<std::size_t>(k);
      if (c.home().castle_slot_army_amount[i] > 0)
        all.push_back({c.home().castle_slot_army_id[i], c.home().castle_slot_army_amount[i]});
      if (h.slot_army_amount[i] > 0) all.push_back({h.slot_army_id[i], h.slot_army_amount[i]});
    }
    std::sort(all.begin(), all.end());
    return all;
  };
  const auto start = all_stacks();
  // The fixed seed makes the generator yield the same numbers on each run, so a failing press
  // number can be reached again.
  std::mt19937 pick(2024);
  // Covers the whole strip, including the last column with its build and exit areas.
  std::uniform_int_distribution<int> px(0, 639), py(360, 479);
  int swaps_or_moves = 0;
  for (int press = 0; press < 3000; ++press) {
    const int x = px(pick), y = py(pick);
    const auto before_g = garrison_of(c);
    const auto before_h = army_of(c);
    // The release happens off the strip, so that a press in the last column does not leave.
    c.press(x, y);
    c.s.run("move 40 40");
    c.release();
    ASSERT_TRUE(c.rt().exists<castle_ctr>());
    ASSERT_EQ(c.label_faults(), "") << "after press " << press << " at " << x << ", " << y;
    ASSERT_EQ(all_stacks(), start) << "after press " << press;
    if (garrison_of(c) != before_g || army_of(c) != before_h) ++swaps_or_moves;
    // The hero must still have a stack after the press; the search starts past the unused index 0.
    ASSERT_GT(
        std::count_if(h.slot_army_amount.begin() + 1, h.slot_army_amount.end(), [](int a) { return a > 0; }),
        0);
  }
  // Guards against a session that passes because presses do nothing: more than 300 of the 3000
  // must change a row.
  EXPECT_GT(swaps_or_moves, 300);
}

}  // namespace
}  // namespace kingdom
