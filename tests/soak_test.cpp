#include <gtest/gtest.h>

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

}  // namespace
}  // namespace kingdom
