#pragma once

#include <string>

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// The save agent: carries out save and load requests at its next step, saving before loading. It also
// keeps the progress when the app goes to the background or is closed.
struct load_save : entity {
  static constexpr const char* kind_name = "load_save";

  int save = 0;
  int load = 0;
  // The last keep_progress wrote the game as it stood: nothing of it is left for the resume journal.
  bool kept_progress = false;

  void on_step() override;
  // Writes the game at once, unless a battle exists (its losses reach the slots blow by blow, so the file
  // would hold half a battle) or a continued game has not been read yet (the file would lose it). Returns
  // why the write failed, or "" when it was written or there was nothing to write.
  std::string keep_progress();

 private:
  std::string write_game();

  // Why the save made as the app went to the background failed, told when the player is back.
  std::string background_failure_;
};

// The toast that tells the player a save failed, and why.
void tell_save_failure(runtime& rt, const std::string& why);

}  // namespace kingdom
