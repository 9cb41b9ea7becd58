#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "castle/army_lable_c.hpp"
#include "castle/castle_entry.hpp"
#include "frontend/tutorial.hpp"
#include "shell/control.hpp"
#include "shell/view_modes.hpp"
#include "test_session.hpp"
#include "world/castle.hpp"
#include "world/hero.hpp"

// Every allocation of this test binary is counted, so a test can tell whether a steady frame allocates.
namespace {
std::atomic<long long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace kingdom {
namespace {

long long allocations_over(testing::test_session& s, int frames) {
  const long long before = allocations.load();
  for (int i = 0; i < frames; ++i) s.game().frame();
  return allocations.load() - before;
}

// A phone's battery is the budget: once a screen is up and running, its frames allocate nothing.
TEST(allocation_test, steady_frames_allocate_nothing) {
  testing::test_session s(start_mode::continue_game);
  s.run("frames 30");
  hero& h = *s.rt().find<hero>();
  h.target_x = 1500;
  h.target_y = 1400;
  control& c = *s.rt().find<control>();
  c.momentum = c.momentum2 = 30;
  c.scrolldir = c.scrolldir2 = 1;
  s.run("frames 5");
  const double x = h.x, view_x = s.rt().view().x;
  EXPECT_EQ(allocations_over(s, 60), 0) << "the map while the hero walks and the camera glides";
  EXPECT_GT(h.x, x);
  EXPECT_GT(s.rt().view().x, view_x);

  // Sent round a party: the frame that plans the new route may take memory, the walk along it does not.
  h.x = h.y = 300;
  h.target_x = 331;
  h.target_y = 516;
  s.run("frames 1");
  const double y = h.y;
  EXPECT_EQ(allocations_over(s, 40), 0) << "the map while the hero walks round a party";
  EXPECT_GT(h.y, y + 150);

  castle& home = *s.rt().find<castle>();
  for (int k = 1; k <= 7; ++k) {
    home.building[dwelling_id{k}] = 1;
    home.castle_slot_army_id[static_cast<std::size_t>(k)] = k;
    home.castle_slot_army_amount[static_cast<std::size_t>(k)] = 100;
    h.slot_army_id[static_cast<std::size_t>(k)] = k;
    h.slot_army_amount[static_cast<std::size_t>(k)] = 50;
  }
  switch_to_battle_view(s.rt());
  home.hero_in_castle = h.ref();
  s.rt().view().x = s.rt().view().y = 0;
  open_castle_view(s.rt());
  s.run("frames 5");
  EXPECT_EQ(s.rt().count<army_lable_c>(), 14);
  EXPECT_EQ(allocations_over(s, 60), 0) << "the castle view with all dwellings and labels";
}

}  // namespace
}  // namespace kingdom
