#pragma once

#include <string>

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// The menu's continue button; once tapped it turns invisible and is carried into the world scene as the
// marker that asks for the saved game; when the last session left a resume journal, it asks the session to
// play that back instead. Without either it is faded and ignores taps.
struct continue_button : entity {
  static constexpr const char* kind_name = "continue";

  void on_create() override;
  void on_release() override;
  void on_draw() override;
  const std::string& unreadable() const { return unreadable_; }
  const std::string& storage_note() const { return storage_note_; }

 private:
  // Why the saved game there cannot be read, said under the faded button, or what of the last session
  // could not be restored; "" when there is nothing to say.
  std::string unreadable_;
  // What the player should know of where the game is kept (storage off, or kept only as long as the
  // window), said over the button; "" where saves last.
  std::string storage_note_;
};

// Whether a saved game is on the device, readable or not: a new game asks before it replaces one.
bool saved_game_exists(runtime& rt);
// Whether the saved game can be continued: it is there, can be read and holds a saved game. Any other file
// stays on the device untouched until a new game is saved over it.
bool saved_game_readable(runtime& rt);

}  // namespace kingdom
