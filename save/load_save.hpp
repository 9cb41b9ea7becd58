#pragma once

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// The save agent: carries out save and load requests at its next step, saving before loading. It also
// keeps the progress when the app goes to the background or is closed.
struct load_save : entity {
  static constexpr const char* kind_name = "load_save";

  int save = 0;
  int load = 0;

  void on_step() override;
  // Writes the game at once, unless a battle exists (its losses reach the slots blow by blow, so the file
  // would hold half a battle) or a continued game has not been read yet (the file would lose it).
  void keep_progress();

 private:
  void write_game();
};

}  // namespace kingdom
