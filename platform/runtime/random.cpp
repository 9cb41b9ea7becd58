/*
 * Seeds four words of state from one number and turns them into a repeatable sequence, from which
 * the range functions draw.
 */
#include "platform/runtime/random.hpp"

namespace kingdom {

namespace {
std::uint64_t splitmix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}
}  // namespace

void random_generator::seed_with(std::uint64_t seed) {
  // splitmix advances seed on each call, so the four words differ and cannot all be zero, a state
  // that next() would never leave.
  for (auto& word : s_) word = splitmix(seed);
}

std::uint64_t random_generator::next() {
  const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

long long random_generator::up_to(long long n) {
  if (n < 1) return 0;
  // A multiple of range: for n = 5 the top three values are left out and redrawn, so each
  // remainder 0 to 5 is equally frequent.
  const std::uint64_t range = static_cast<std::uint64_t>(n) + 1;
  // Rejection keeps every value equally likely.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
  std::uint64_t draw = next();
  while (draw >= limit) draw = next();
  return static_cast<long long>(draw % range);
}

long long random_generator::between(long long a, long long b) {
  if (b < a) {
    const long long t = a;
    a = b;
    b = t;
  }
  return a + up_to(b - a);
}

}  // namespace kingdom
