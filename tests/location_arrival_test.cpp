/*
 * Checks what happens when the hero reaches a location: plain kinds show a toast and may change
 * mana or stacks, while hunts add a rebel party and open a battle. map_session sets up the world
 * and walks the hero there by a real tap. It hands back the random generator as it was before the
 * arrival frame, so the hunt test can repeat the same draws and predict the rebels. The last test
 * calls arrive_at_location directly, to control whether a battle is open.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/battle_ctr.hpp"
#include "data/game_data.hpp"
#include "shell/message.hpp"
#include "test_session.hpp"
#include "world/hero.hpp"
#include "world/location.hpp"
#include "world/location_arrival.hpp"
#include "world/neutral.hpp"

namespace kingdom {
namespace {

// A continued game with no save file: the scenario's world, no tutorial.
struct map_session {
  testing::test_session s{start_mode::continue_game};
  map_session() {
    s.run("frames 1");
    s.rt().find<game_data>()->level = 40;
  }
  runtime& rt() { return s.rt(); }
  hero& the_hero() { return *rt().find<hero>(); }
  // Takes the first location of the kind and throws when there is none, so callers can use the
  // reference unchecked.
  location& place(int kind) {
    for (location& l : rt().all<location>())
      if (l.building == kind) return l;
    throw std::runtime_error("no location of kind " + std::to_string(kind));
  }
  // Null when no party has the number. The scenario holds 40 parties, so the first one a hunt adds
  // is 41.
  neutral* party(int number) {
    for (neutral& n : rt().all<neutral>())
      if (n.neutralID == number) return &n;
    return nullptr;
  }
  const message* toast() { return rt().find<message>(); }

  // Whether the straight way from (fx, fy) to the location crosses nothing solid.
  bool clear_walk(const hero& h, const location& l, double fx, double fy) {
    const rect goal = l.bounds();
    const double tx = (goal.left + goal.right) / 2, ty = (goal.top + goal.bottom) / 2;
    // Samples the way in hundredths; from 150 units off on each axis that is about 1.5 units a
    // step.
    for (double t = 0; t <= 1; t += 0.01) {
      const double px = fx + (tx - fx) * t, py = fy + (ty - fy) * t;
      const rect box = h.bounds();
      const double dx = px - h.x, dy = py - h.y;
      // Tested before the check for solid things, so whatever stands at the goal itself does not
      // count as blocking the way.
      if (goal.overlaps({box.left + dx, box.top + dy, box.right + dx, box.bottom + dy})) return true;
      if (!rt().place_free(h, px, py)) return false;
    }
    return true;
  }

  // Puts the hero a short diagonal walk from the location, on a free straight way, shows it, taps its centre
  // and runs frames until the hero has arrived. Returns the generator as it stood at the start of the frame
  // of arrival.
  random_generator send_hero_to(int kind) {
    location& l = place(kind);
    const image_info& art = rt().info(l.image.index);
    // At double size half the drawn width equals the plain width: art 64 wide covers 128, with its
    // centre at x + 64.
    const double cx = l.x + art.width, cy = l.y + art.height;  // drawn at double size
    hero& h = the_hero();
    // Tries the four diagonals without stopping, so the last free one wins; if none is free the
    // hero stays where it was.
    for (const double dx : {-150.0, 150.0})
      for (const double dy : {150.0, -150.0})
        if (cx + dx > 0 && cy + dy > 0 && clear_walk(h, l, cx + dx, cy + dy)) {
          h.x = h.xprevious = cx + dx;
          h.y = h.yprevious = cy + dy;
        }
    // Aims the hero at its own position, so no earlier walk is under way when the tap comes.
    h.target_x = h.x;
    h.target_y = h.y;
    s.run("camera " + std::to_string(std::max(0.0, cx - 640)) + " " +
          std::to_string(std::max(0.0, cy - 360)));
    s.run("scene_tap " + std::to_string(cx) + " " + std::to_string(cy));
    EXPECT_EQ(rt().get<location>(h.target_id), &l) << "the tap on kind " << kind << " was not taken";
    for (int frame = 0; frame < 200; ++frame) {
      // Copied before each frame, because the arrival itself may draw from the generator.
      const random_generator before = rt().random();
      s.run("frames 1");
      // A plain kind clears the target, but a hunt keeps it, so the new party or a toast must
      // count as arrival too. A toast left from an earlier visit would end the loop at once.
      if (!h.target_id || party(41) || toast()) return before;
    }
    ADD_FAILURE() << "the hero never reached kind " << kind;
    return rt().random();
  }
};

struct plain_kind {
  int kind;
  const char* toast;
  int max_mana, current_mana;  // from 50 and 3
  slot_table amounts;          // from 1, 49, 50, 100, 0, 0, 20
};

TEST(location_arrival_test, each_plain_kind_shows_its_toast_applies_its_effect_and_leaves_the_hero_on_top) {
  const slot_table untouched{0, 1, 49, 50, 100, 0, 0, 20};
  // Kind 4 lifts living stacks below 50 to 50: 1, 49 and 20 become 50, while 50 and 100 stay. Slot
  // 6 has a unit id but amount 0 and is not revived. Kind 9 is the one that raises the maximum
  // mana, from 50 to 80.
  const std::vector<plain_kind> kinds = {
      {1, "building is empty", 50, 3, untouched},
      {2, "you have now 15 mana", 50, 15, untouched},
      {4, "let me heal your dying units a little", 50, 3, {0, 50, 50, 50, 100, 0, 0, 50}},
      {5, "you have now 25 mana", 50, 25, untouched},
      {7, "you have now 50 mana", 50, 50, untouched},
      {9, "you have now full mana", 80, 80, untouched},
  };
  for (const plain_kind& k : kinds) {
    map_session m;
    hero& h = m.the_hero();
    h.max_mana = 50;
    h.current_mana = 3;
    h.slot_army_id = {0, 1, 2, 3, 1, 0, 4, 5};
    h.slot_army_amount = untouched;
    m.send_hero_to(k.kind);
    ASSERT_NE(m.toast(), nullptr) << k.kind;
    EXPECT_EQ(m.toast()->txt, k.toast) << k.kind;
    EXPECT_EQ(h.max_mana, k.max_mana) << k.kind;
    EXPECT_EQ(h.current_mana, k.current_mana) << k.kind;
    EXPECT_EQ(h.slot_army_amount, k.amounts) << k.kind;
    EXPECT_EQ(h.slot_army_id, (slot_table{0, 1, 2, 3, 1, 0, 4, 5})) << k.kind;
    // Stopped where the walk brought it, on the location, and sent nowhere.
    EXPECT_FALSE(h.target_id) << k.kind;
    EXPECT_EQ(h.target_x, h.x) << k.kind;
    EXPECT_EQ(h.target_y, h.y) << k.kind;
    EXPECT_NE(h.x, h.xprevious) << k.kind << ": the hero must not step back";
    EXPECT_TRUE(m.rt().instance_in<location>(h.bounds()) == &m.place(k.kind)) << k.kind;
    // A battle would have narrowed the view to 640 and a hunt would have made a 41st party.
    EXPECT_EQ(m.rt().view().w, 1280) << k.kind;
    EXPECT_EQ(m.rt().count<neutral>(), 40) << k.kind;
    EXPECT_FALSE(m.rt().exists<battle_ctr>()) << k.kind;
  }
}

TEST(location_arrival_test, mana_is_set_not_added_and_each_new_visit_applies_it_again) {
  map_session m;
  hero& h = m.the_hero();
  m.send_hero_to(9);
  EXPECT_EQ(h.max_mana, 80);
  EXPECT_EQ(h.current_mana, 80);
  // Without this wait send_hero_to would take the old toast for the new arrival and return too
  // early.
  m.s.run("frames 60");  // the toast is gone
  m.send_hero_to(2);
  EXPECT_EQ(h.max_mana, 80);
  // 15 and not 80 + 15: the location overwrites the mana, even downwards, and leaves the maximum
  // at 80.
  EXPECT_EQ(h.current_mana, 15);
  // Emptied so that the 15 below can only come from the second visit.
  h.current_mana = 0;
  m.s.run("frames 60");
  m.send_hero_to(2);
  EXPECT_EQ(h.current_mana, 15);
}

struct hunt_kind {
  int kind;
  int low2, high2, low4, high4, low7, high7;  // 0: the slot stays empty; low == high: a fixed unit
  int prize;
};

// Repeats one slot's draw. An empty slot and a fixed unit take nothing from the generator; drawing
// for them would shift the numbers of the slots after them.
int drawn(random_generator& g, int low, int high) {
  if (low == 0) return 0;
  return low == high ? low : static_cast<int>(g.between(low, high));
}

TEST(location_arrival_test, each_rebel_hunt_steps_back_and_opens_a_battle_against_a_new_rebel_party) {
  const std::vector<hunt_kind> hunts = {
      {3, 8, 10, 1, 2, 8, 10, 1000},
      {6, 11, 15, 3, 5, 11, 15, 3000},
      {8, 15, 18, 5, 7, 15, 18, 5000},
      {10, 0, 0, 25, 25, 0, 0, 5000},
  };
  for (const hunt_kind& k : hunts) {
    map_session m;
    hero& h = m.the_hero();
    // Not the session's present generator, which has moved past the draws, but the copy from
    // before the arrival frame.
    random_generator g = m.send_hero_to(k.kind);
    ASSERT_NE(m.toast(), nullptr) << k.kind;
    EXPECT_EQ(m.toast()->txt, "hunt rebels for money") << k.kind;
    const neutral* rebels = m.party(41);
    ASSERT_NE(rebels, nullptr) << k.kind;
    // Drawn one slot after the other: slot 2, then slot 4, then slot 7.
    slot_table ids{};
    // The order of these three lines is part of the check: drawing slot 4 before slot 2 would give
    // other units from the same generator.
    ids[2] = drawn(g, k.low2, k.high2);
    ids[4] = drawn(g, k.low4, k.high4);
    ids[7] = drawn(g, k.low7, k.high7);
    EXPECT_EQ(rebels->slot_army_id, ids) << k.kind;
    for (int s = 1; s <= 7; ++s)
      EXPECT_EQ(rebels->slot_army_amount[static_cast<std::size_t>(s)],
                ids[static_cast<std::size_t>(s)] ? 100 : 0)
          << k.kind << " slot " << s;
    EXPECT_EQ(rebels->rebels, 1);
    EXPECT_EQ(rebels->level_required, 1);
    EXPECT_EQ(rebels->player, 0);
    EXPECT_EQ(rebels->x, 331);
    EXPECT_EQ(rebels->y, 416);
    EXPECT_EQ(rebels->prize, 600) << "its own prize, which the hunt does not pay";
    // The party is shown by its highest unit id, which is 25 for kind 10, where slot 4 is the only
    // one filled.
    EXPECT_EQ(rebels->army_id, *std::max_element(ids.begin(), ids.end()));
    // Back where it stood at the start of the frame, still aimed at the location.
    EXPECT_EQ(h.x, h.xprevious) << k.kind;
    EXPECT_EQ(h.y, h.yprevious) << k.kind;
    EXPECT_EQ(h.target_x, h.x);
    EXPECT_EQ(h.target_y, h.y);
    EXPECT_EQ(m.rt().get<location>(h.target_id), &m.place(k.kind));
    // The plain kinds leave the view 1280 wide; a hunt switches it to the battle's 640 x 480.
    EXPECT_EQ(m.rt().view().w, 640);
    EXPECT_EQ(m.rt().view().h, 480);
    // The battle is against the rebels, for the hunt's own prize, with the hero's mana.
    const battle_ctr* battle = m.rt().find<battle_ctr>();
    ASSERT_NE(battle, nullptr) << k.kind;
    EXPECT_EQ(m.rt().get<neutral>(battle->opponentID), rebels);
    EXPECT_EQ(m.rt().get<hero>(battle->myheroID), &h);
    EXPECT_EQ(battle->prize, k.prize) << k.kind;
    EXPECT_EQ(battle->max_mana, h.max_mana);
    EXPECT_EQ(battle->current_mana, h.current_mana);
    EXPECT_EQ(battle->x, m.rt().view().x);
    EXPECT_EQ(battle->y, m.rt().view().y);
  }
}

TEST(location_arrival_test, a_hunt_starts_nothing_while_a_battle_is_open_and_numbers_each_rebel_party_anew) {
  map_session m;
  hero& h = m.the_hero();
  location& tree = m.place(3);
  h.target_id = tree.ref();
  arrive_at_location(m.rt(), h, tree);
  ASSERT_NE(m.party(41), nullptr);
  // Closes the first battle, because an open one would keep the second arrival from starting
  // anything.
  m.rt().destroy_all<battle_ctr>();
  arrive_at_location(m.rt(), h, tree);
  ASSERT_NE(m.party(42), nullptr);
  EXPECT_EQ(m.rt().count<neutral>(), 42);

  // Clears the earlier toasts, so a count of 0 below proves that the blocked arrival showed none.
  m.rt().destroy_all<message>();
  if (!m.rt().exists<battle_ctr>()) m.rt().create<battle_ctr>(0, 0);
  // Values that a hunt would change: stepping back would move x away from 1000, and the target
  // would be set to the hero's position instead of staying 0.
  h.x = 1000;
  h.target_x = h.target_y = 0;
  arrive_at_location(m.rt(), h, tree);
  EXPECT_EQ(m.rt().count<neutral>(), 42);
  EXPECT_EQ(m.rt().count<message>(), 0);
  EXPECT_EQ(h.x, 1000);
  EXPECT_EQ(h.target_x, 0);
}

}  // namespace
}  // namespace kingdom
