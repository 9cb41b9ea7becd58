#pragma once

#include "data/catalogue.hpp"
#include "platform/runtime/runtime.hpp"

namespace kingdom {

// The buy button of an open information panel, made only for a dwelling not yet built. It judges the
// price against the gold the player had when it was made; holding it buys at once.
struct buy_button : entity {
  static constexpr const char* kind_name = "buy_button";

  dwelling_id nb{0};
  int local_castle_race = 1;
  int tmp_castle_player = 1;
  long long gold_ = 0;

  void on_create() override;
  void on_draw() override;
  void on_hold() override;

 private:
  int price() const;
};

}  // namespace kingdom
