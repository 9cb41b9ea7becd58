#pragma once

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// The prize count-up after a victory: it shows the gold rising from its old amount to the new one, and a
// tap on it returns to the map.
struct battle_sum : entity {
  static constexpr const char* kind_name = "battle_sum";

  double count_prize = 0;

  void on_create() override;
  void on_draw() override;
  void on_release() override;
};

}  // namespace kingdom
