#pragma once

#include <array>

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// The player's state: gold and level, the counter that numbers neutral parties, and the count of ended
// battles that paces interstitial adverts. It draws the status bar whenever no battle is up.
struct game_data : entity {
  static constexpr const char* kind_name = "game_data";

  // The most gold the player can hold: the largest whole number a saved game's real numbers keep exactly.
  // Play never comes near it; a prize past it is kept up to it.
  static constexpr long long most_gold = 9007199254740991;  // 2^53 - 1
  static long long gold_after_prize(long long gold, long long prize);

  int level = 1;
  std::array<long long, 2> gold{0, 1800};  // by player number; only player 1 exists
  int neutral_nmb = 0;
  int interstitial_add_loading = 0;

  void on_create() override;
  void on_draw() override;

  // Where the status bar's leftmost letter may reach in the view: what is drawn beside it keeps clear.
  double status_bar_left() const;
  // Where the status bar ends below: the map's sound button stands under it.
  double status_bar_bottom() const;

 private:
  double status_bar_right() const;
  double status_bar_top() const;

  image_id res_show_ = no_image;
};

}  // namespace kingdom
