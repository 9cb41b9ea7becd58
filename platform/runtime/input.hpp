#pragma once

namespace kingdom {

// A button's state in one frame. `pressed` and `released` are edges; `held` is true from the frame of the
// press up to, not including, the frame of the release.
struct button_state {
  bool pressed = false, held = false, released = false;

  // Moves the edges on by a frame: what is held stays held, the edges clear.
  void settle() {
    pressed = false;
    released = false;
  }
};

// The one pointer (a finger or the left button) and the two keys the game reads, for one frame.
struct input_state {
  button_state pointer;
  double raw_x = 0, raw_y = 0;  // display pixels
  button_state escape, back;
  // Set for one frame when the app is about to go to the background or be closed: the game's last sure
  // chance to keep its progress.
  bool entering_background = false;
  // The player asked for a problem report (F9): not the game's input, and no recording carries it.
  bool report_problem = false;

  void settle() {
    pointer.settle();
    escape.settle();
    back.settle();
    entering_background = false;
    report_problem = false;
  }
};

}  // namespace kingdom
