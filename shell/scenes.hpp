#pragma once

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// The game's two scenes, registered in this order.
inline constexpr int menu_scene = 0;
inline constexpr int main_map_scene = 1;

// The world must hold the scenario (places reach x 1900 and y 1840) and be at least as large as any
// display, so the view's edges never go below 0.
inline constexpr double world_width = 2200;
inline constexpr double world_height = 2000;

void register_scenes(runtime& rt);

}  // namespace kingdom
