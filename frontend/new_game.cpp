#include "frontend/new_game.hpp"

#include "frontend/continue_button.hpp"
#include "frontend/intro.hpp"
#include "frontend/update_offer.hpp"
#include "shell/message_yes_no.hpp"

namespace kingdom {

void new_game::on_create() {
  image.index = rt().image("spr_new_game");
  pointer_handlers = handles::release;
}

void new_game::on_release() {
  // A second release while the question stands is taken as the answer.
  if (saved_game_exists(rt()) && !rt().exists<message_yes_no>()) {
    rt().create<message_yes_no>(0, 0).txt =
        "if you start the game, all saved progress will be lost. Do you want to proceed";
    return;
  }
  start();
}

void new_game::on_step() {
  const message_yes_no* question = rt().find<message_yes_no>();
  if (question && question->outcome == 1) start();
}

// The saved game stays on the device until the new game is first saved over it. A new version waits from
// here on: the game has begun.
void new_game::start() {
  rt().create<intro>(0, 0);
  rt().destroy_all<continue_button>();
  rt().destroy_all<update_offer>();
  rt().destroy(*this);
}

}  // namespace kingdom
