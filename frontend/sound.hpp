#pragma once

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// The music toggle: frame 0 while the music plays, frame 1 once stopped. Only taps change the frame. The
// menu has one, and so has the map: that one stands under the status bar and is hidden while the castle
// view, the build screen or a battle is up. Both keep to the top-right corner of the safe area.
struct sound : entity {
  static constexpr const char* kind_name = "sound";
  static constexpr const char* music = "music_bcg";

  bool on_map = false;
  double below = 0;  // how far below the corner it stands

  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void on_release() override;

  // Its place in the top-right corner of the safe area.
  void keep_in_corner();
};

// The map's sound button, showing whether the music plays.
sound& create_map_sound(runtime& rt);

}  // namespace kingdom
