#pragma once

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// A standing building of the castle view: the main building (nb 8) or a built dwelling (1 to 7), which
// opens the recruitment panel when pressed.
struct building : entity {
  static constexpr const char* kind_name = "building";

  int nb = 0;
  double m = 0, n = 0;  // the castle view's origin, copied into dwellings only

  void on_create() override;
  void on_press() override;
};

}  // namespace kingdom
