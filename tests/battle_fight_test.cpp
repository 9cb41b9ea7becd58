/*
 * Pins the arithmetic of a blow and what army_fight does with the result. The first tests feed
 * tables of numbers to blow_damage and after_hit; the others open a battle_session and call
 * army_fight directly, with no taps or turns in between. They follow a blow from the striker's
 * values to the defender's pool, then to the owner's army slot, the turn table, the side's count
 * and the banner. Chance is fixed by a seed or by a zero army_dmg_rnd, or else the checks hold for
 * every roll.
 */
#include <gtest/gtest.h>

#include "battle/army_fight.hpp"
#include "battle_session.hpp"

namespace kingdom {
namespace {

using testing::battle_session;
using testing::with;

constexpr int peasant = 1, archer = 4, golem = 19;

// A seed whose first draw from 0 to n is `roll`, so an exchange's first blow rolls it.
std::uint64_t seed_rolling(long long n, long long roll) {
  // There is no upper bound, so the roll must lie within 0 to n or the search does not end.
  for (std::uint64_t seed = 1;; ++seed) {
    random_generator g(seed);
    if (g.up_to(n) == roll) return seed;
  }
}

TEST(battle_fight_test, the_worked_blows) {
  const struct {
    const char* what;
    striker_values striker;
    double extra, army_def;
    double amount, hth, hth_left;
    double damage, new_amount, new_hth_left;
  } cases[] = {
      // 100 peasants on 100 peasants rolling 3: difference 2, factor 1.1; 2000 - 330 leaves 83 and 10.
      {"peasants", {5, 3, 2}, 0, 3, 100, 20, 20, 330, 83, 10},
      // The next blow reads the pool as 82 x 20 + 10.
      {"peasants again", {5, 3, 2}, 0, 3, 83, 20, 10, 330, 66, 0},
      // Against a doubled defence of 6 the factor is 1.3 again: a roll of 4 does 520.
      {"defended", {5, 3, 2}, 1, 6, 100, 20, 20, 520, 74, 0},
      // Three golems, pool 450, hit for 315: 135 left is less than one golem, so none.
      {"golems", {32, 3, 0}, 0, 31, 3, 150, 150, 315, 0, 135},
      // One peasant hit for 390: the pool is -370.
      {"overshoot", {3, 3, 0}, 0, 3, 1, 20, 20, 390, -18, -10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const double damage = blow_damage(c.striker, c.extra, c.army_def);
    EXPECT_EQ(damage, c.damage);
    // Division rounds toward zero: a pool of -370 at 20 a head gives -18 and a rest of -10, not
    // -19 and 10.
    const stack_health left = after_hit(c.amount, c.hth, c.hth_left, damage);
    EXPECT_EQ(left.amout_of_army, c.new_amount);
    EXPECT_EQ(left.army_hth_left, c.new_hth_left);
  }
}

TEST(battle_fight_test, the_factor_is_one_and_three_tenths_whenever_the_defence_holds_and_caps_at_five) {
  const struct {
    double difference, factor;
  } cases[] = {{-20, 1.3}, {0, 1.3}, {1, 1.05}, {5, 1.25}, {6, 1.3}, {7, 1.35}, {80, 5}, {81, 5}, {200, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.difference);
    // Damage 1 with no extra makes the base 100, so the result is the factor times 100. Above a
    // difference of 0 the factor is 1 + 0.05 a point: 7 gives 1.35 and 80 gives 5, where it stays.
    EXPECT_DOUBLE_EQ(blow_damage({50 + c.difference, 1, 0}, 0, 50), 100 * c.factor);
  }
}

TEST(battle_fight_test, a_melee_exchange_computes_the_blow_and_the_answer_and_writes_both_owners_slots) {
  battle_session b;
  neutral& party = b.open(with({{4, {peasant, 100}}}), with({{4, {peasant, 100}}}));
  army_in_battle& mine = *b.stack(0, 4);
  army_in_battle& theirs = *b.stack(1, 4);
  const std::uint64_t seed = seed_rolling(2, 0);
  // A twin generator with the same seed foretells the fight: the first draw is the blow's roll and
  // is dropped, the second is the answer's. This holds only while army_fight draws once for each,
  // in that order.
  random_generator expected(seed);
  expected.up_to(2);
  const long long answer = expected.up_to(2);
  b.rt().random().seed_with(seed);

  army_fight(b.rt(), mine, theirs, fight_melee);

  EXPECT_EQ(theirs.amout_of_army, 83);
  EXPECT_EQ(theirs.army_hth_left, 10);
  EXPECT_EQ(party.slot_army_amount[4], 83);
  // The answer of 83 peasants hits as hard as 100 would: the base never counts the striker's amount.
  const stack_health mine_left =
      after_hit(100, 20, 20, blow_damage({5, 3, 2}, static_cast<double>(answer), 3));
  // For example, an answer that rolls 2 does 100 x 5 x 1.1 = 550, and the 1450 left of 2000 make
  // 72 peasants and 10.
  EXPECT_EQ(mine.amout_of_army, mine_left.amout_of_army);
  EXPECT_EQ(mine.army_hth_left, mine_left.army_hth_left);
  EXPECT_EQ(b.h().slot_army_amount[4], mine_left.amout_of_army);
  EXPECT_FALSE(b.rt().exists<battle_end>());
}

TEST(battle_fight_test, ranged_blows_and_spells_get_no_answer) {
  for (int mode : {fight_ranged, fight_spell}) {
    SCOPED_TRACE(mode);
    battle_session b;
    b.open(with({{4, {archer, 100}}}), with({{4, {peasant, 100}}}));
    army_in_battle& theirs = *b.stack(1, 4);
    // A spell's striker is the battle_magic, not a stack, so both are passed as their common base.
    entity& striker = mode == fight_spell ? static_cast<entity&>(*b.magic()) : *b.stack(0, 4);
    army_fight(b.rt(), striker, theirs, mode);
    EXPECT_LT(theirs.amout_of_army, 100);
    EXPECT_EQ(b.stack(0, 4)->amout_of_army, 100);
    EXPECT_EQ(b.h().slot_army_amount[4], 100);
  }
}

TEST(battle_fight_test, a_stack_hit_past_its_pool_dies_empties_its_slot_and_leaves_the_turn_table) {
  battle_session b;
  neutral& party = b.open(with({{4, {peasant, 100}}}), with({{2, {peasant, 1}}, {4, {golem, 3}}}));
  ASSERT_EQ(b.turn_table(), "1:2 0:4 1:4 0 0 0 0 0 0 0 0 0 0 0");
  army_in_battle& mine = *b.stack(0, 4);
  // The copies decide, never the catalogue: attack 3 and an unrolled 3 hit for 390 against defence 3.
  mine.army_atk = 3;
  mine.army_dmg_rnd = 0;
  army_fight(b.rt(), mine, *b.stack(1, 2), fight_melee);
  const army_in_battle& lone = *b.stack(1, 2);
  EXPECT_EQ(lone.amout_of_army, -18);
  EXPECT_EQ(lone.army_hth_left, -10);
  EXPECT_EQ(lone.death, 1);
  EXPECT_EQ(party.slot_army_id[2], 0);
  EXPECT_EQ(party.slot_army_amount[2], 0);
  EXPECT_EQ(b.ctr()->opponent_army_amount, 1);
  // The dead stack's entry is cleared where it stood; the later ones do not move up.
  EXPECT_EQ(b.turn_table(), "0 0:4 1:4 0 0 0 0 0 0 0 0 0 0 0");
  EXPECT_EQ(mine.amout_of_army, 100) << "a blow that kills gets no answer";
  EXPECT_FALSE(b.rt().exists<battle_end>());

  // Attack 32 against the golems' 31: factor 1.05, 315 of their 450.
  mine.army_atk = 32;
  army_fight(b.rt(), mine, *b.stack(1, 4), fight_melee);
  // Death follows from the count, not from the pool: 135 points are left, yet they make no whole
  // golem of 150.
  EXPECT_EQ(b.stack(1, 4)->amout_of_army, 0);
  EXPECT_EQ(b.stack(1, 4)->army_hth_left, 135);
  EXPECT_EQ(b.stack(1, 4)->death, 1);
  EXPECT_EQ(party.slot_army_amount[4], 0);
  EXPECT_EQ(b.ctr()->opponent_army_amount, 0);
  ASSERT_TRUE(b.banner());
  EXPECT_EQ(b.banner()->outcome, battle_end::victory);
  EXPECT_FALSE(b.banner()->visible);
}

TEST(battle_fight_test, an_answer_that_kills_the_attacker_empties_its_slot_and_keeps_the_defenders_losses) {
  battle_session b;
  neutral& party = b.open(with({{3, {peasant, 1}}}), with({{4, {peasant, 100}}}));
  army_in_battle& mine = *b.stack(0, 3);
  // One peasant strikes with the same base as a hundred, so the defenders lose at least 330 points
  // before their answer kills it.
  army_fight(b.rt(), mine, *b.stack(1, 4), fight_melee);
  EXPECT_EQ(mine.death, 1);
  EXPECT_EQ(b.h().slot_army_id[3], 0);
  EXPECT_EQ(b.h().slot_army_amount[3], 0);
  EXPECT_EQ(party.slot_army_amount[4], static_cast<int>(b.stack(1, 4)->amout_of_army));
  EXPECT_LT(party.slot_army_amount[4], 100);
  ASSERT_TRUE(b.banner());
  EXPECT_EQ(b.banner()->outcome, battle_end::defeat);
}

TEST(battle_fight_test, the_players_side_is_tested_first_when_both_are_gone) {
  battle_session b;
  b.open(with({{4, {peasant, 1}}}), with({{4, {peasant, 1}}}));
  // Makes the enemy count as beaten while its stack can still strike, so the blow below leaves
  // both sides at 0.
  b.ctr()->opponent_army_amount = 0;
  army_in_battle& theirs = *b.stack(1, 4);
  theirs.army_atk = 3;
  theirs.army_dmg_rnd = 0;
  army_fight(b.rt(), theirs, *b.stack(0, 4), fight_melee);
  ASSERT_TRUE(b.banner());
  EXPECT_EQ(b.banner()->outcome, battle_end::defeat);
}

TEST(battle_fight_test, a_spell_that_kills_starts_the_death_at_the_right_hit_point) {
  battle_session b;
  b.open(with({{4, {peasant, 100}}}), with({{2, {peasant, 1}}, {4, {peasant, 100}}}));
  army_fight(b.rt(), *b.magic(), *b.stack(1, 2), fight_spell);
  EXPECT_EQ(b.stack(1, 2)->death, 1);
  ASSERT_EQ(b.rt().count<battle_death>(), 1);
  EXPECT_EQ(b.rt().find<battle_death>()->x, 420);
  EXPECT_EQ(b.rt().find<battle_death>()->y, 240);
}

}  // namespace
}  // namespace kingdom
