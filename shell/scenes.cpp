/*
 * Registers each scene with a callback that first fits the scene's size to the actual display and
 * then creates the entity that starts it.
 */
#include "shell/scenes.hpp"

#include <algorithm>
#include <cmath>

#include "frontend/menu.hpp"
#include "shell/world_start.hpp"

namespace kingdom {

void register_scenes(runtime& rt) {
  rt.add_scene({"menu", 0, 0, [](runtime& r) {
                  // The longer side is taken as the width: a display reported as 1080 x 1920 gives
                  // a 1920 x 1080 scene.
                  r.set_scene_size(std::max(r.display_w(), r.display_h()),
                                   std::min(r.display_w(), r.display_h()));
                  r.create<menu>(0, 0);
                }});
  rt.add_scene({"main_map", world_width, world_height, [](runtime& r) {
                  r.set_scene_size(std::max(world_width, std::round(r.display_w())),
                                   std::max(world_height, std::round(r.display_h())));
                  r.create<world_start>(0, 0);
                }});
}

}  // namespace kingdom
