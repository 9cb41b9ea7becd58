#pragma once

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// The music toggle: frame 0 while the music plays, frame 1 once stopped. Only taps change the frame.
struct sound : entity {
  static constexpr const char* kind_name = "sound";
  static constexpr const char* music = "music_bcg";

  void on_create() override;
  void on_release() override;
};

}  // namespace kingdom
