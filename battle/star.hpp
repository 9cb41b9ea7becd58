#pragma once

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// An ornament shown, hidden and made clickable with the attack and defend buttons; it does nothing.
struct star : entity {
  static constexpr const char* kind_name = "star";

  int click_once = 1;

  void on_create() override;
};

}  // namespace kingdom
