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
  ini_storage& storage = rt().host().storage();
  const bool there = storage.exists(save_format::file_name);
  const std::string why = there ? storage.damage(save_format::file_name) : "";
  // A game killed since its last save comes back from its journal, even before its first save.
  if ((!there || !why.empty()) && !rt().resume_offered()) image.alpha = 0.3;
  if (!why.empty()) unreadable_ = "cannot continue: " + why;
  if (unreadable_.empty()) unreadable_ = rt().resume_note();
}

void continue_button::on_release() {
  if (rt().resume_offered()) {
    rt().request_resume();
    return;
  }
  if (!saved_game_readable(rt())) return;
  rt().destroy_all<menu>();
  rt().goto_scene(main_map_scene);
  visible = false;
  persistent = true;
}

void continue_button::on_draw() {
  draw_self();
  if (unreadable_.empty()) return;
  const view_state& v = rt().view();
  text_style line;
  line.h = halign::centre;
  line.v = valign::top;
  // A thirty-second of the view's height: 22.5 px on a 720-pixel display, 12.8 CSS px on a phone's.
  line.scale = v.h / 32 / font_size(font::font1);
  line.wrap_width = v.w * 0.9 / line.scale;
  line.outline = 2;
  line.outline_tint = colours::ink;
  rt().draw().text(font::font1, x, bounds().bottom + 4, unreadable_, line);
}

}  // namespace kingdom
