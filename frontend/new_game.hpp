#pragma once

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// The menu's new game button: with a saved game it first asks whether to give that progress up.
struct new_game : entity {
  static constexpr const char* kind_name = "new_game";

  void on_create() override;
  void on_release() override;
  void on_step() override;

 private:
  void start();
};

}  // namespace kingdom
