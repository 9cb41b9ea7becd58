#pragma once

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// Closes the spell book without a spell.
struct cancel : entity {
  static constexpr const char* kind_name = "cancel";

  void on_create() override;
  void on_release() override;
  // What a release on it does.
  void act();
  bool closes_on_back() const override { return true; }
  void on_back() override { act(); }
};

}  // namespace kingdom
