#pragma once

namespace kingdom {

// The camera: the part of the scene shown (x, y, w, h) and the screen area it is drawn into (port).
struct view_state {
  double x = 0, y = 0, w = 640, h = 480;
  double port_w = 640, port_h = 480;

  bool operator==(const view_state& o) const {
    return x == o.x && y == o.y && w == o.w && h == o.h && port_w == o.port_w && port_h == o.port_h;
  }
};

// How far from each edge of the display a notch, a camera hole or a rounded corner may reach, in display
// pixels: what the player reads or taps stays inside.
struct display_insets {
  double left = 0, top = 0, right = 0, bottom = 0;
};

// Where the port lands on the display: fitted whole, keeping its aspect, centred (letterboxed). A port of
// the display's own size fills it, under a notch too (the game keeps its controls clear of the insets);
// a smaller one (the battle view) is fitted inside the insets, in the safe area.
struct port_fit {
  double offset_x = 0, offset_y = 0, scale = 1;

  static port_fit of(const view_state& v, double display_w, double display_h,
                     const display_insets& safe = {});

  // From display pixels to scene coordinates and back, through the port and the view.
  double scene_x(const view_state& v, double raw_x) const {
    return v.x + (raw_x - offset_x) / scale * v.w / v.port_w;
  }
  double scene_y(const view_state& v, double raw_y) const {
    return v.y + (raw_y - offset_y) / scale * v.h / v.port_h;
  }
  double raw_x(const view_state& v, double scene_x) const {
    return offset_x + (scene_x - v.x) * v.port_w / v.w * scale;
  }
  double raw_y(const view_state& v, double scene_y) const {
    return offset_y + (scene_y - v.y) * v.port_h / v.h * scale;
  }
};

inline port_fit port_fit::of(const view_state& v, double display_w, double display_h,
                             const display_insets& safe) {
  const bool whole_display = v.port_w > display_w - 1 && v.port_w < display_w + 1 &&
                             v.port_h > display_h - 1 && v.port_h < display_h + 1;
  const display_insets in = whole_display ? display_insets{} : safe;
  const double w = display_w - in.left - in.right, h = display_h - in.top - in.bottom;
  port_fit f;
  const double sx = w / v.port_w, sy = h / v.port_h;
  f.scale = sx < sy ? sx : sy;
  f.offset_x = in.left + (w - v.port_w * f.scale) / 2;
  f.offset_y = in.top + (h - v.port_h * f.scale) / 2;
  return f;
}

}  // namespace kingdom
