#include "shell/control.hpp"

#include <cmath>
#include <string>

#include "save/load_save.hpp"
#include "shell/back_key.hpp"
#include "shell/camera.hpp"
#include "shell/initiate_game.hpp"
#include "shell/message_yes_no.hpp"
#include "shell/view_modes.hpp"

namespace kingdom {

void control::on_create() {
  display_w = static_cast<double>(std::lround(rt().display_w()));
  display_h = static_cast<double>(std::lround(rt().display_h()));
  switch_to_display_view(rt());
  rt().host().set_fullscreen(true);
  scroll = 0;
  prevx = prevy = 0;
  momentum = momentum2 = 0;
  scrolldir = scrolldir2 = 0;
  usemomentum = 1;
  rt().randomize();
  initiate_game(rt());
}

namespace {
constexpr const char* exit_question = "#are you sure# you want to exit game";
}  // namespace

bool exit_question_asked(const runtime& rt) {
  const message_yes_no* dialog = rt.find<message_yes_no>();
  return dialog && dialog->txt == exit_question;
}

message_yes_no& ask_exit_question(runtime& rt) {
  message_yes_no& dialog = rt.create<message_yes_no>(0, 0);
  dialog.txt = exit_question;
  rt.give_pointer_to(dialog);
  return dialog;
}

void control::on_step() {
  const input_state& in = rt().input();
  message_yes_no* dialog = rt().find<message_yes_no>();
  // Back closes what is open; where nothing is, it asks whether to quit. On the question it answers NO,
  // as Android's Back and a desktop's Escape close a dialog.
  const bool back = in.escape.released || in.back.released;
  if (back && dialog && dialog->txt == exit_question) {
    rt().destroy(*dialog);
    dialog = nullptr;
  } else if (back && !dialog && !close_topmost_screen(rt())) {
    dialog = &ask_exit_question(rt());
  }
  if (dialog && dialog->outcome == 1 && dialog->txt == exit_question) {
    // Recruits and dwellings bought since the last battle are kept (never half a battle).
    load_save* agent = rt().find<load_save>();
    const std::string why = agent ? agent->keep_progress() : "";
    // A save that fails keeps the game open, once: the player hears why, and confirming again quits with
    // the previous save as it was.
    if (!why.empty() && !warned_unsaved_) {
      warned_unsaved_ = true;
      rt().destroy(*dialog);
      tell_save_failure(rt(), why + "#confirm again to quit unsaved");
    } else {
      rt().end_game();
    }
  }
  run_camera(rt(), *this);
}

}  // namespace kingdom
