#pragma once

#include <cstdint>

namespace kingdom {

// The game's one source of randomness (xoshiro256**), so that a session replays exactly from its seed.
class random_generator {
 public:
  explicit random_generator(std::uint64_t seed = 1) { seed_with(seed); }

  void seed_with(std::uint64_t seed);
  std::uint64_t next();
  // A uniform whole number from 0 to n inclusive; 0 when n < 1.
  long long up_to(long long n);
  // A uniform whole number from a to b inclusive (either order).
  long long between(long long a, long long b);

 private:
  std::uint64_t s_[4] = {};
};

}  // namespace kingdom
