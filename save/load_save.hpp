#pragma once

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// The save agent: carries out save and load requests at its next step, saving before loading.
struct load_save : entity {
  static constexpr const char* kind_name = "load_save";

  int save = 0;
  int load = 0;

  void on_step() override;
};

}  // namespace kingdom
