#pragma once

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// The main menu's controller: music, analytics, the landscape view and the three buttons over the
// backdrop. Escape and Back leave the game from here without a question, except on iOS.
struct menu : entity {
  static constexpr const char* kind_name = "menu";

  void on_create() override;
  void on_step() override;
  void on_draw() override;

 private:
  image_id backdrop_ = no_image;
};

}  // namespace kingdom
