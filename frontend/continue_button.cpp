#include "frontend/continue_button.hpp"

#include "frontend/menu.hpp"
#include "save/save_format.hpp"
#include "shell/scenes.hpp"

namespace kingdom {

bool saved_game_exists(runtime& rt) {
  return rt.host().storage().exists(save_format::file_name);
}

bool saved_game_readable(runtime& rt) {
  ini_storage& storage = rt.host().storage();
  return storage.exists(save_format::file_name) && storage.damage(save_format::file_name).empty();
}

void continue_button::on_create() {
  image.index = rt().image("spr_continue");
  pointer_handlers = handles::release;
  if (!saved_game_readable(rt())) image.alpha = 0.3;
}

void continue_button::on_release() {
  if (!saved_game_readable(rt())) return;
  rt().destroy_all<menu>();
  rt().goto_scene(main_map_scene);
  visible = false;
  persistent = true;
}

}  // namespace kingdom
