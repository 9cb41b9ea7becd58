#pragma once

#include <string_view>

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// Gives up aiming a chosen spell: nothing is spent and the book may be opened again. While it stands it shows
// which spell is aimed: the spell's icon beside it and its name under it.
struct cancel_magic : entity {
  static constexpr const char* kind_name = "cancel_magic";

  void on_create() override;
  void on_draw() override;
  void on_release() override;
  // What a release on it does.
  void act();
  bool closes_on_back() const override { return true; }
  void on_back() override { act(); }

 private:
  image_id chosen_icon_ = no_image;
  std::string_view chosen_name_;
};

}  // namespace kingdom
