/*
 * Drives a new game's first battle through simulated taps and checks what the battle does to the
 * advert banner and the advisor. The tests share one fixture, which starts the session as a new
 * game so that an advisor exists. One follows the advisor's hint from target to attack to spell
 * book; the other ends the battle by victory, defeat and retreat, with a fresh session for each.
 */
#include <gtest/gtest.h>

#include "battle/battle_places.hpp"
#include "battle/spell.hpp"
#include "battle_session.hpp"
#include "frontend/tutorial.hpp"

namespace kingdom {
namespace {

using testing::battle_session;
using testing::with;

constexpr int peasant = 1, archer = 4, troll = 22;
constexpr double attack_x = battle_place::attack_button().x, buttons_y = battle_place::attack_button().y,
                 retreat_x = battle_place::retreat_button().x, retreat_y = battle_place::retreat_button().y;
constexpr double magic_x = 46, magic_y = 444;

// Null means no banner is placed; otherwise the pointer refers into the game's own state, so fetch
// it again after each step.
const local_adverts::banner_place* advert(battle_session& b) {
  const auto& place = b.s.game().adverts().banner();
  return place ? &*place : nullptr;
}

// A new game's first battle, with the advisor along.
struct tutorial_battle : battle_session {
  tutorial_battle() : battle_session(7, start_mode::new_game) {}
  tutorial* advisor() { return rt().find<tutorial>(); }
};

TEST(battle_hooks_test, a_battle_takes_the_banner_away_and_moves_the_advisors_hint_with_the_players_taps) {
  tutorial_battle b;
  // Placed before the battle opens, so that its absence afterwards shows the opening removed it.
  b.s.game().adverts().place_banner("", 1, 0, 640);
  b.open(with({{1, {peasant, 100}}}), with({{2, {peasant, 100}}}));
  EXPECT_FALSE(advert(b));
  ASSERT_TRUE(b.advisor());
  EXPECT_EQ(b.advisor()->i, 20);
  EXPECT_EQ(b.advisor()->tap_x[20], 595);
  EXPECT_EQ(b.advisor()->tap_y[20], 219);
  const struct {
    double x, y;
    double hint_x, hint_y;
  } taps[] = {{590, 101, 280, 334}, {attack_x, buttons_y, 43, 430}};
  // Entry 20 is rewritten in place: tapping the enemy moves the hint to (280, 334), then tapping
  // attack moves it to (43, 430), close to the magic button at (46, 444).
  for (const auto& t : taps) {
    b.tap(t.x, t.y);
    EXPECT_EQ(b.advisor()->tap_x[20], t.hint_x);
    EXPECT_EQ(b.advisor()->tap_y[20], t.hint_y);
  }
  // The exchange and the enemy's turn must pass before the magic button is tapped.
  ASSERT_TRUE(b.until_chain_over());
  ASSERT_TRUE(b.until_players_turn());
  b.tap(magic_x, magic_y);
  // The hand stands on the first spell's icon.
  const spell* ice = nullptr;
  for (const spell& s : b.rt().all<spell>())
    if (s.spellID == 1) ice = &s;
  ASSERT_NE(ice, nullptr);
  EXPECT_TRUE(ice->bounds().contains(b.advisor()->tap_x[20], b.advisor()->tap_y[20]));
  b.tap(battle_place::spell_icon(1).x, battle_place::spell_icon(1).y);
  EXPECT_EQ(b.advisor()->tap_x[20], 595);
}

TEST(battle_hooks_test, the_first_battle_ends_the_tutorial_however_it_ends) {
  {
    SCOPED_TRACE("victory: at the count-up's creation");
    tutorial_battle b;
    b.open(with({{1, {archer, 100}}}), with({{2, {peasant, 1}}}));
    b.tap(590, 101);
    b.tap(attack_x, buttons_y);
    ASSERT_TRUE(b.run_until([&] { return b.banner() && b.banner()->visible; }));
    EXPECT_EQ(b.player().interstitial_add_loading, 1);
    EXPECT_TRUE(b.advisor());
    // The advisor outlasts the victory banner's appearance and goes only with this tap.
    b.tap(100, 100);
    EXPECT_FALSE(b.advisor());
    ASSERT_TRUE(advert(b));
    EXPECT_EQ(advert(b)->y, 720 - 80);
  }
  {
    SCOPED_TRACE("defeat: the advisor's end places the banner at the bottom");
    tutorial_battle b;
    // No tap comes before the banner, so the hundred trolls must win unaided against one peasant.
    b.open(with({{2, {peasant, 1}}}), with({{1, {troll, 100}}}));
    ASSERT_TRUE(b.run_until([&] { return b.banner() && b.banner()->visible; }));
    b.tap(100, 100);
    EXPECT_FALSE(b.advisor());
    ASSERT_TRUE(advert(b));
    EXPECT_EQ(advert(b)->y, 720 - 80);
  }
  {
    SCOPED_TRACE("retreat");
    tutorial_battle b;
    b.open(with({{1, {peasant, 100}}}), with({{2, {peasant, 100}}}));
    b.tap(retreat_x, retreat_y);
    EXPECT_FALSE(b.ctr());
    EXPECT_FALSE(b.advisor());
    EXPECT_EQ(b.player().interstitial_add_loading, 0) << "a retreat is no finished battle";
  }
}

}  // namespace
}  // namespace kingdom
