#pragma once

#include "platform/runtime/runtime.hpp"

namespace kingdom {

struct control;

// One axis of a drag frame: the finger moved `delta` display pixels since the last frame.
struct drag_step {
  double edge;   // the view's new left (top) edge, held inside the scene
  int momentum;  // the glide speed this frame's movement leaves, |delta / 3| rounded
  int dir;       // 0: the edge decreases while gliding, 1: it increases
};
drag_step drag_axis(double edge, double delta, double view_size, double scene_size);

// One axis of a glide frame: moves `edge` by `momentum` in direction `dir`, stopping at the scene's edge,
// then slows the glide by one pixel a frame.
void glide_axis(double& edge, int& momentum, int dir, double view_size, double scene_size);

// The map camera's frame: follows a drag, or glides on after one.
void run_camera(runtime& rt, control& c);

// Stops a running glide of the map camera: the castle view, the build screen and a battle call it when
// they are created, so that no glide drifts them off the display.
void stop_camera_glide(runtime& rt);

// Puts the map camera's view centred on (x, y), held inside the scene: a lost battle shows the player the
// fresh hero at the castle, wherever the battle was.
void centre_camera_on(runtime& rt, double x, double y);

}  // namespace kingdom
