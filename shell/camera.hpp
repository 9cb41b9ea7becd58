#pragma once

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// Stops a running glide of the map camera: the castle view, the build screen and a battle call it when
// they are created, so that no glide drifts them off the display.
void stop_camera_glide(runtime& rt);

}  // namespace kingdom
