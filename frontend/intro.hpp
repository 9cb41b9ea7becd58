#pragma once

#include <array>
#include <cstdint>

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// The new game's opening: its picture shown at six framings, each filling the display's width from its
// point onward; holding the pointer hurries it. Its end leaves the menu for the world with the tutorial.
struct intro : entity {
  static constexpr const char* kind_name = "intro";

  std::int64_t timer = 0;
  int i = 0;
  double magnitude = 1;
  double streach = 1;
  std::array<double, 6> point_x{};
  std::array<double, 6> point_y{};

  void on_create() override;
  void on_hold_any() override;
  void on_step() override;
  void on_draw() override;
  void on_destroy() override;

  // The picture's dark frame line, with its soft edge, in the picture's pixels: every framing leaves it
  // beyond the display's edges, so that no framing shows a dark line down a side.
  static constexpr double border = 4;

  // The small line under the picture that tells how to hurry it.
  static constexpr const char* hurry_hint = "hold to hurry";
};

}  // namespace kingdom
