#pragma once

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// Gives up aiming a chosen spell: nothing is spent and the book may be opened again.
struct cancel_magic : entity {
  static constexpr const char* kind_name = "cancel_magic";

  void on_create() override;
  void on_release() override;
  // What a release on it does.
  void act();
  bool closes_on_back() const override { return true; }
  void on_back() override { act(); }
};

}  // namespace kingdom
