#pragma once

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// A back button of the build screen; its depth tells its role. The open information panel's own one
// (deeper than -15) closes the panel and stays as an ordinary one; an ordinary one returns to a fresh
// castle view. Only the front-most button under the pointer takes a release.
struct castle_bot_b : entity {
  static constexpr const char* kind_name = "castle_bot_b";

  static constexpr double place_x = 560, place_y = 420;  // from the build screen's origin

  void on_create() override;
  void on_release() override;
  // What a release on it does, by its role.
  void act();
  bool closes_on_back() const override { return true; }
  void on_back() override { act(); }
};

}  // namespace kingdom
