#pragma once

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// The menu's continue button; once tapped it turns invisible and is carried into the world scene as the
// marker that asks for the saved game. Without a saved game it is faded and ignores taps.
struct continue_button : entity {
  static constexpr const char* kind_name = "continue";

  void on_create() override;
  void on_release() override;
};

// Whether a saved game exists on the device.
bool saved_game_exists(runtime& rt);

}  // namespace kingdom
