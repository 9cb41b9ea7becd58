#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "battle_session.hpp"
#include "castle/army_screen.hpp"
#include "castle/building.hpp"
#include "castle/buy_build.hpp"
#include "castle/buy_build_info.hpp"
#include "castle/castle_ctr_b.hpp"
#include "castle_session.hpp"
#include "shell/control.hpp"
#include "shell/message_yes_no.hpp"
#include "world/castle.hpp"

namespace kingdom {
namespace {

using testing::battle_session;
using testing::castle_session;
using testing::test_session;
using testing::with;

// In the 640 x 480 battle view at the world origin the question's NO lies at 320 < x < 570, 40 < y < 240.
constexpr rect no_area{320, 40, 570, 240};

struct point2 {
  double x, y;
};

// A point on `e` that lies under NO.
point2 under_no(const entity& e) {
  const rect b = e.bounds();
  const double left = std::max(b.left, no_area.left), right = std::min(b.right, no_area.right);
  const double top = std::max(b.top, no_area.top), bottom = std::min(b.bottom, no_area.bottom);
  EXPECT_LT(left, right);
  EXPECT_LT(top, bottom);
  return {(left + right) / 2, (top + bottom) / 2};
}

void tap(test_session& s, point2 p) {
  s.run("scene_tap " + std::to_string(p.x) + " " + std::to_string(p.y));
}

// The exit question over a screen: a tap at `p` (on NO, or anywhere else, and then NO) acts on nothing
// beneath; once the question has gone, the same tap does what it does. Back closes the castle's screens, the
// panels and the overlay; the question stands over them when it was asked on the map and they opened under
// it (the hero walks on), or, on a battle's field, when Back asked it there.
void ask_and_answer_no(test_session& s, point2 p, const std::function<bool()>& acted) {
  ask_exit_question(s.rt());
  s.run("frames 1");
  if (!s.rt().exists<message_yes_no>()) {
    ADD_FAILURE() << "the question did not come up";
    return;
  }
  tap(s, p);
  if (s.rt().exists<message_yes_no>()) tap(s, {445, 140});
  EXPECT_FALSE(s.rt().exists<message_yes_no>());
  EXPECT_FALSE(s.rt().ended());
  EXPECT_FALSE(acted()) << "the press that answered acted beneath";
  s.run("frames 2");
  tap(s, p);
  EXPECT_TRUE(acted()) << "the screen does not answer once the question has gone";
}

TEST(world_exit_question_test, the_press_that_answers_no_acts_on_nothing_beneath_on_any_screen) {
  {
    SCOPED_TRACE("the castle view, over a dwelling");
    castle_session c;
    c.home().building[dwelling_id{5}] = 1;
    ASSERT_TRUE(c.walk_in());
    const building* dwelling = nullptr;
    for (const building& b : c.rt().all<building>())
      if (b.nb == 5) dwelling = &b;
    ASSERT_NE(dwelling, nullptr);
    ask_and_answer_no(c.s, under_no(*dwelling), [&] { return c.rt().exists<army_screen>(); });
  }
  {
    SCOPED_TRACE("the recruitment panel, on its buy area");
    castle_session c;
    c.home().building[dwelling_id{5}] = 1;
    ASSERT_TRUE(c.walk_in());
    c.tap(440, 60);
    ASSERT_TRUE(c.rt().exists<army_screen>());
    const long long gold = c.player().gold[1];
    ask_and_answer_no(c.s, {320, 275}, [&] { return c.player().gold[1] != gold; });
  }
  {
    SCOPED_TRACE("the build screen, over a card");
    castle_session c;
    ASSERT_TRUE(c.walk_in());
    ASSERT_TRUE(c.tap_build_area());
    const castle_ctr_b* screen = c.rt().find<castle_ctr_b>();
    ASSERT_NE(screen, nullptr);
    const buy_build* card = c.rt().get<buy_build>(screen->icon[dwelling_id{3}]);
    ASSERT_NE(card, nullptr);
    ask_and_answer_no(c.s, under_no(*card), [&] { return c.rt().exists<buy_build_info>(); });
  }
  {
    SCOPED_TRACE("the information panel, on its buy button");
    castle_session c;
    c.player().gold[1] = 100000;
    ASSERT_TRUE(c.walk_in());
    ASSERT_TRUE(c.tap_build_area());
    c.press(395, 205);  // dwelling 3's card
    c.release();
    ASSERT_TRUE(c.rt().exists<buy_build_info>());
    ask_and_answer_no(c.s, {320, 435}, [&] { return c.home().building[dwelling_id{3}] == 1; });
  }
  {
    SCOPED_TRACE("the hero overlay on the map");
    test_session s(start_mode::continue_game);
    s.run("frames 1\ncamera 0 0");
    const hero& h = *s.rt().find<hero>();
    s.run("scene_press " + std::to_string(h.x) + " " + std::to_string(h.y) + "\nframes 2\nrelease\nframes 1");
    ASSERT_EQ(h.draw_info, 1);
    ask_and_answer_no(s, {740, 300}, [&] { return h.draw_info == 0; });
  }
  {
    SCOPED_TRACE("a battle, on an enemy stack in the player's turn");
    battle_session b;
    b.open(with({{1, {4, 100}}}), with({{1, {1, 100}}, {2, {1, 100}}, {3, {1, 100}}}));
    ASSERT_TRUE(b.until_players_turn());
    army_in_battle* target = nullptr;
    for (int slot = 1; slot <= 3 && !target; ++slot) {
      army_in_battle* a = b.stack(1, slot);
      if (a && a->bounds().overlaps(no_area)) target = a;
    }
    ASSERT_NE(target, nullptr);
    ask_and_answer_no(b.s, under_no(*target), [&] { return b.ctr()->opparmyID == target->ref(); });
  }
  {
    SCOPED_TRACE("a battle, on the victory banner");
    battle_session b;
    b.open(with({{1, {4, 100}}}), with({{2, {1, 1}}}));
    b.tap(*b.stack(1, 2));
    b.tap(280, 340);  // attack
    ASSERT_TRUE(b.run_until([&] { return b.banner() && b.banner()->visible; }));
    const long long gold = b.player().gold[1];
    ask_and_answer_no(b.s, {445, 140}, [&] { return b.player().gold[1] != gold; });
  }
}

}  // namespace
}  // namespace kingdom
