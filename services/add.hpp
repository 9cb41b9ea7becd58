#pragma once

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// The advert initialiser, created last when the world starts. It keeps no state.
struct add : entity {
  static constexpr const char* kind_name = "add";

  void on_create() override;
};

}  // namespace kingdom
