#pragma once

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// The defend button: the acting stack doubles its defence until it next acts.
struct defense : entity {
  static constexpr const char* kind_name = "defense";

  int click_once = 1;

  void on_create() override;
  void on_release() override;
};

}  // namespace kingdom
