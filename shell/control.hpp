#pragma once

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// The world scene's controller: it fits the view to the display, starts the game, and each frame runs
// the exit confirmation and then the map camera.
struct control : entity {
  static constexpr const char* kind_name = "control";

  double display_w = 0, display_h = 0;
  int scroll = 0;
  double prevx = 0, prevy = 0;
  int momentum = 0, momentum2 = 0;
  int scrolldir = 0, scrolldir2 = 0;
  int usemomentum = 1;

  void on_create() override;
  void on_step() override;

 private:
  bool warned_unsaved_ = false;  // an exit's save has failed and the player was told
};

struct message_yes_no;
// Asks whether to quit: the question holds the pointer while it stands, so that over any screen that
// opens under it (the hero walks on into the castle or a battle) the press that answers acts on nothing
// beneath.
message_yes_no& ask_exit_question(runtime& rt);
// Whether the exit question stands.
bool exit_question_asked(const runtime& rt);

}  // namespace kingdom
