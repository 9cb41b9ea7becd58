#include "frontend/continue_button.hpp"

#include "frontend/menu.hpp"
#include "save/save_format.hpp"
#include "shell/reading_size.hpp"
#include "shell/scenes.hpp"

namespace kingdom {

bool saved_game_exists(runtime& rt) {
  return rt.host().storage().exists(save_format::file_name);
}

bool saved_game_readable(runtime& rt) {
  ini_storage& storage = rt.host().storage();
  return storage.exists(save_format::file_name) && save_format::why_not_continued(storage).empty();
}

void continue_button::on_create() {
  image.index = rt().image("spr_continue");
  pointer_handlers = handles::release;
  ini_storage& storage = rt().host().storage();
  const bool there = storage.exists(save_format::file_name);
  const std::string why = save_format::why_not_continued(storage);
  // A game killed since its last save comes back from its journal, even before its first save.
  if ((!there || !why.empty()) && !rt().resume_offered()) image.alpha = 0.3;
  if (!why.empty()) unreadable_ = "cannot continue: " + why;
  if (unreadable_.empty()) unreadable_ = rt().resume_note();
  // Said once, here, rather than at every save the browser will not keep.
  storage_note_ = rt().host().storage_note();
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
  if (unreadable_.empty() && storage_note_.empty()) return;
  const view_state& v = rt().view();
  text_style line;
  line.h = halign::centre;
  line.scale = reading_scale(font::font1, rt());
  line.wrap_width = v.w * 0.9 / line.scale;
  line.outline = 2;
  line.outline_tint = colours::ink;
  // Why under the button, where the room down to New game holds one line; the storage above it.
  line.v = valign::top;
  if (!unreadable_.empty()) rt().draw().text(font::font1, x, bounds().bottom + 4, unreadable_, line);
  line.v = valign::bottom;
  if (!storage_note_.empty()) rt().draw().text(font::font1, x, bounds().top - 4, storage_note_, line);
}

}  // namespace kingdom
