#pragma once

namespace kingdom {

// Where the game's display lies in a window's pixels: as large as it fits whole, centred, its corner on a
// whole pixel, with bars on the two other sides. The window paints it there, on a GPU or without one, and
// maps every pointer back through `on_display`, so that a finger, the mouse and the picture agree.
struct letterbox {
  double scale = 1, left = 0,
         top = 0;  // display pixel (x, y) is painted at (left + x * scale, top + y * scale)

  // The display of `display_w` x `display_h` pixels in a window of `window_w` x `window_h` pixels; one to
  // one at the origin while the window has no size.
  static letterbox fit(double display_w, double display_h, int window_w, int window_h);

  struct point {
    double x = 0, y = 0;
  };
  // A point given as a share of the window (0 to 1 across it, as SDL tells a finger, or the mouse's place
  // over the window's size in points) on the display; on a bar it lies off the display.
  point on_display(double share_x, double share_y, int window_w, int window_h) const;
};

}  // namespace kingdom
