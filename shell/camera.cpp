#include "shell/camera.hpp"

#include <algorithm>
#include <cmath>

#include "battle/battle_ctr.hpp"
#include "castle/castle_ctr.hpp"
#include "castle/castle_ctr_b.hpp"
#include "shell/control.hpp"
#include "shell/message_yes_no.hpp"

namespace kingdom {

drag_step drag_axis(double edge, double delta, double view_size, double scene_size) {
  drag_step s{};
  // No finger moves further than the display in a frame, but the arithmetic holds for any number: a glide
  // as fast as the scene is wide reaches its edge in one frame, so no faster one is needed.
  if (!std::isfinite(delta)) delta = 0;
  const double fastest = std::clamp(scene_size, 0.0, 1e6);
  s.momentum = static_cast<int>(std::lround(std::min(std::fabs(delta) / 3, fastest)));
  // A finger at rest (delta 0) counts as moving toward larger edges, at speed 0.
  s.dir = delta > 0 ? 0 : 1;
  s.edge = edge - delta;
  if (s.edge < 0) s.edge = 0;
  if (s.edge + view_size > scene_size) s.edge = scene_size - view_size;
  return s;
}

void glide_axis(double& edge, int& momentum, int dir, double view_size, double scene_size) {
  if (momentum <= 0) return;
  double next = 0;
  // Only the edge the glide moves toward is tested.
  if (dir == 0) {
    next = edge - momentum;
    if (next <= 0) {
      next = 0;
      momentum = 0;
    }
  } else {
    next = edge + momentum;
    if (next + view_size >= scene_size) {
      next = scene_size - view_size;
      momentum = 0;
    }
  }
  edge = next;
  if (momentum > 0) --momentum;
}

void run_camera(runtime& rt, control& c) {
  view_state& v = rt.view();
  const input_state& in = rt.input();
  // The yes/no dialog takes the pointer: the map neither follows a finger nor glides on under it.
  if (rt.exists<message_yes_no>()) {
    c.scroll = 0;
    c.prevx = c.prevy = 0;
    c.momentum = c.momentum2 = 0;
    return;
  }
  const bool screen_open = rt.exists<battle_ctr>() || rt.exists<castle_ctr>() || rt.exists<castle_ctr_b>();
  if (c.scroll == 1 && !screen_open) {
    // A finger that comes down now has not moved yet, wherever an earlier press was last seen (one that
    // a screen held back, or a retreat that closed the battle under this press).
    if (c.pointer_pressed()) {
      c.prevx = in.raw_x;
      c.prevy = in.raw_y;
    }
    if (c.pointer_held()) {
      const drag_step sx = drag_axis(v.x, in.raw_x - c.prevx, v.w, rt.scene_w());
      const drag_step sy = drag_axis(v.y, in.raw_y - c.prevy, v.h, rt.scene_h());
      if (c.usemomentum == 1) {
        c.momentum = sx.momentum;
        c.momentum2 = sy.momentum;
        c.scrolldir = sx.dir;
        c.scrolldir2 = sy.dir;
      }
      v.x = sx.edge;
      v.y = sy.edge;
      c.prevx = in.raw_x;
      c.prevy = in.raw_y;
    }
    // The glide of the last held frame begins in the next frame.
    if (c.pointer_released()) {
      c.prevx = c.prevy = 0;
      c.scroll = 0;
    }
    return;
  }
  // Idle, or a drag held back by an open screen: a press still starts (or re-anchors) a drag, and a glide
  // already running goes on. A press let go in its own frame is a tap that never moved: it arms nothing.
  if (c.pointer_pressed()) {
    const bool tap = c.pointer_released();
    c.scroll = tap ? 0 : 1;
    c.prevx = tap ? 0 : in.raw_x;
    c.prevy = tap ? 0 : in.raw_y;
  }
  if (c.usemomentum != 1) return;
  glide_axis(v.x, c.momentum, c.scrolldir, v.w, rt.scene_w());
  glide_axis(v.y, c.momentum2, c.scrolldir2, v.h, rt.scene_h());
}

void stop_camera_glide(runtime& rt) {
  if (control* c = rt.find<control>()) c->momentum = c->momentum2 = 0;
}

void centre_camera_on(runtime& rt, double x, double y) {
  stop_camera_glide(rt);
  view_state& v = rt.view();
  v.x = std::clamp(x - v.w / 2, 0.0, std::max(0.0, rt.scene_w() - v.w));
  v.y = std::clamp(y - v.h / 2, 0.0, std::max(0.0, rt.scene_h() - v.h));
}

}  // namespace kingdom
