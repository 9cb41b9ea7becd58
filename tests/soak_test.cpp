#include <gtest/gtest.h>

#include "battle_session.hpp"
#include "tests/soak/invariants.hpp"
#include "tests/soak/soak_driver.hpp"

namespace kingdom {
namespace {

// A short soak in the suite; the long one is `kingdom_soak` (see the README).
TEST(soak_test, random_input_keeps_every_invariant) {
  for (std::uint64_t seed = 1; seed <= 4; ++seed) {
    const soak_report r = soak(seed, 6000, KINGDOM_ASSETS);
    EXPECT_TRUE(r.ok) << r.failure << "\nreplay:\n" << r.replay;
    EXPECT_GE(r.frames, 6000);
  }
}

// The watch over one battle sees what no single frame shows: a second banner, a prize paid twice.
TEST(soak_test, the_battle_watch_sees_a_second_banner_and_a_prize_paid_twice) {
  using testing::with;
  const struct {
    const char* fault;
    int banners;
    int prizes_paid;
    const char* seen;
  } faults[] = {{"none", 1, 1, ""},
                {"a second banner", 2, 0, "a second banner in one battle"},
                {"the prize paid twice", 1, 2, "a battle paid 1200 for a prize of 600"}};
  for (const auto& f : faults) {
    SCOPED_TRACE(f.fault);
    testing::battle_session b;
    battle_watch watch;
    b.open(with({{1, {1, 100}}}), with({{2, {1, 100}}}), 600);
    EXPECT_EQ(watch.check(b.rt()), "");
    for (int i = 0; i < f.banners; ++i) {
      b.rt().destroy_all<battle_end>();
      b.rt().create<battle_end>(0, 0);
      b.frames(1);
      if (i + 1 < f.banners) {
        EXPECT_EQ(watch.check(b.rt()), "");
      }
    }
    b.player().gold[1] += 600 * f.prizes_paid;
    EXPECT_EQ(watch.check(b.rt()), f.seen);
    EXPECT_EQ(check_invariants(b.rt()), "");
  }
}

}  // namespace
}  // namespace kingdom
