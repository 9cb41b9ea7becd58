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
  // The last keep_progress wrote the game (as it stood, or a decided battle with its result): nothing of it
  // is left for the resume journal.
  bool kept_progress = false;

  void on_step() override;
  // Writes the game at once, unless a battle is being fought (its losses reach the slots blow by blow, so
  // the file would hold half a battle) or a continued game has not been read yet (the file would lose
  // it). A decided battle, at its banner or its count-up, is written with its result, as the banner's
  // release leaves it. Returns why the write failed, or "" when it was written or there was nothing to
  // write.
  std::string keep_progress();
  // Writes the game as it stands when a battle is about to start, so that what was done since the last
  // save survives a battle left unfinished. Returns why the write failed, or "".
  std::string save_before_battle();

  // The first save of this session that failed, and why; "" when none did.
  const std::string& first_failure() const { return first_failure_; }
  // Why the save made as the app went to the background or closed failed, when the player has not been
  // told yet: a closed window never runs the frame that would tell it.
  const std::string& untold_failure() const { return background_failure_; }

 private:
  std::string write_game();

  // Why the save made as the app went to the background failed, told when the player is back.
  std::string background_failure_;
  std::string first_failure_;
};

// The toast that tells the player a save failed, and why.
void tell_save_failure(runtime& rt, const std::string& why);

}  // namespace kingdom
