#pragma once

#include <string_view>

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// What a screen that waits for any tap tells the player: the victory and defeat banners, the prize count-up.
inline constexpr std::string_view tap_to_continue = "tap to continue";
// The same in two lines, where only a narrow room is left.
inline constexpr std::string_view tap_to_continue_narrow = "tap to#continue";

// The words centred on (x, y), at the reading size, light with a dark ring so that they read on the field.
void draw_tap_to_continue(runtime& rt, double x, double y, bool narrow = false);

}  // namespace kingdom
