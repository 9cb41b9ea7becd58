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

// Where the port lands on the display: fitted whole, keeping its aspect, centred (letterboxed).
struct port_fit {
  double offset_x = 0, offset_y = 0, scale = 1;

  static port_fit of(const view_state& v, double display_w, double display_h);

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

inline port_fit port_fit::of(const view_state& v, double display_w, double display_h) {
  port_fit f;
  const double sx = display_w / v.port_w, sy = display_h / v.port_h;
  f.scale = sx < sy ? sx : sy;
  f.offset_x = (display_w - v.port_w * f.scale) / 2;
  f.offset_y = (display_h - v.port_h * f.scale) / 2;
  return f;
}

}  // namespace kingdom
