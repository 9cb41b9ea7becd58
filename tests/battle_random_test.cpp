#include <gtest/gtest.h>

#include <string>

#include "battle/battle_places.hpp"
#include "battle/cancel_magic.hpp"
#include "battle/open_book.hpp"
#include "battle_session.hpp"
#include "platform/runtime/random.hpp"
#include "random_army.hpp"
#include "tests/soak/invariants.hpp"

namespace kingdom {
namespace {

using testing::army;
using testing::battle_session;
using testing::draw_random_army;

constexpr double attack_x = battle_place::attack_button().x, defense_x = battle_place::defence_button().x,
                 buttons_y = battle_place::attack_button().y;
constexpr double magic_x = 46, magic_y = 444, cancel_magic_x = 320, cancel_magic_y = 400;
// A battle of up to seven stacks a side ends in well under this; one that has not ended by then never will.
constexpr int frames_to_end = 12000;

// One battle of random armies played by a random player: random targets (an enemy mostly, now and then a
// tomb or a stack of its own), attacks, defences and spells, each input after a wait of 0 to 20 frames and
// held 0 to 3. Every frame keeps the game's invariants and the battle watch's, and the battle ends.
class random_battle {
 public:
  random_battle(battle_session& b, std::uint64_t seed) : b_(b), pick_(seed) {}

  // "" when the battle ended with every rule holding, else what went wrong and when.
  std::string play() {
    const army mine = draw_random_army(pick_, 100);
    const army enemy = draw_random_army(pick_, 10);
    // Full mana in half the battles, and the fire ball in half the casts: spells that kill.
    b_.h().max_mana = pick_.up_to(1) == 0 ? 80 : static_cast<int>(pick_.between(0, 80));
    b_.h().current_mana =
        pick_.up_to(1) == 0 ? b_.h().max_mana : static_cast<int>(pick_.up_to(b_.h().max_mana));
    b_.s.run("camera 0 0");
    b_.open(mine, enemy);
    while (broken_.empty()) {
      if (!b_.ctr()) return "";
      if (frames_ > frames_to_end)
        return "the battle has not ended after " + std::to_string(frames_) + " frames";
      if (const battle_end* banner = b_.banner(); banner && banner->visible) {
        tap(320, 240);
      } else if (const battle_sum* count_up = b_.rt().find<battle_sum>()) {
        tap(count_up->x, count_up->y);
      } else if (b_.ctr()->players_turn() && b_.ctr()->mouse_on == 1) {
        act();
      } else {
        frames(1);
      }
    }
    return broken_;
  }

 private:
  void frames(int n) {
    for (int i = 0; i < n && broken_.empty(); ++i) {
      b_.frames(1);
      ++frames_;
      std::string seen = check_invariants(b_.rt());
      if (seen.empty()) seen = watch_.check(b_.rt());
      if (!seen.empty()) broken_ = "battle frame " + std::to_string(frames_) + ": " + seen;
    }
  }
  void wait() { frames(static_cast<int>(pick_.up_to(20))); }
  void tap(double x, double y) {
    wait();
    b_.s.run("scene_press " + std::to_string(x) + " " + std::to_string(y));
    frames(static_cast<int>(pick_.up_to(3)));
    b_.s.run("release");
    frames(1);
  }
  const army_in_battle* any_stack(bool enemy_only) {
    std::vector<const army_in_battle*> stacks;
    for (const army_in_battle& s : b_.rt().all<army_in_battle>())
      if (!enemy_only || (s.im_enemy == 1 && s.death == 0)) stacks.push_back(&s);
    if (stacks.empty()) return nullptr;
    return stacks[static_cast<std::size_t>(pick_.up_to(static_cast<long long>(stacks.size()) - 1))];
  }
  void tap_a_stack() {
    if (const army_in_battle* s = any_stack(pick_.up_to(4) != 0)) tap(s->x, s->y);
  }

  void act() {
    const long long roll = pick_.up_to(99);
    if (roll < 50) {
      tap_a_stack();
      tap(attack_x, buttons_y);
    } else if (roll < 60) {
      tap(defense_x, buttons_y);
    } else if (roll < 92) {
      tap(magic_x, magic_y);
      const int spell = pick_.up_to(1) == 0 ? 4 : static_cast<int>(pick_.between(1, 3));
      tap(battle_place::spell_icon(spell).x, battle_place::spell_icon(spell).y);
      if (b_.rt().exists<open_book>())
        tap(battle_place::book_close().x, battle_place::book_close().y);  // refused: close the book
      if (b_.rt().exists<cancel_magic>()) {
        if (pick_.up_to(7) == 0)
          tap(cancel_magic_x, cancel_magic_y);
        else
          tap_a_stack();
      }
    } else {
      // Anywhere on the field but the retreat.
      tap(static_cast<double>(pick_.between(0, 560)), static_cast<double>(pick_.between(0, 479)));
    }
  }

  battle_session& b_;
  random_generator pick_;
  battle_watch watch_;
  std::string broken_;
  int frames_ = 0;
};

class battle_random_test : public ::testing::TestWithParam<int> {};

// A seeded table of random battles, in a few shares that run side by side; each must end.
constexpr int shares = 8, battles_per_share = 50;

TEST_P(battle_random_test, every_random_battle_ends) {
  battle_session b(static_cast<std::uint64_t>(GetParam()) + 1);
  for (int k = 0; k < battles_per_share; ++k) {
    const std::uint64_t seed = static_cast<std::uint64_t>(GetParam() * battles_per_share + k + 1);
    SCOPED_TRACE("battle seed " + std::to_string(seed));
    const std::string broken = random_battle(b, seed).play();
    ASSERT_EQ(broken, "");
  }
}

INSTANTIATE_TEST_SUITE_P(seeded, battle_random_test, ::testing::Range(0, shares));

}  // namespace
}  // namespace kingdom
