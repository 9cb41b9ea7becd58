#pragma once

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// The attack button: the acting stack strikes the chosen target. Its image tells melee from ranged.
struct attack : entity {
  static constexpr const char* kind_name = "attack";

  int click_once = 1;

  void on_create() override;
  void on_release() override;
};

}  // namespace kingdom
