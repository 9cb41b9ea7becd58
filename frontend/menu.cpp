#include "frontend/menu.hpp"

#include <cmath>

#include "frontend/continue_button.hpp"
#include "frontend/new_game.hpp"
#include "frontend/report_link.hpp"
#include "frontend/sound.hpp"
#include "frontend/update_offer.hpp"
#include "services/add_hooks.hpp"
#include "shell/safe_area.hpp"

namespace kingdom {

void menu::on_create() {
  depth = 1000;  // the backdrop lies behind the buttons and the intro
  backdrop_ = rt().image("bcg_menu");
  audio_service& audio = rt().host().audio();
  if (audio.music_exists(sound::music)) audio.play_looping(sound::music);
  analytics_start(rt());

  // A display reported as portrait still gets a landscape menu.
  const double w = std::round(rt().display_w()), h = std::round(rt().display_h());
  view_state& v = rt().view();
  v.w = v.port_w = w > h ? w : h;
  v.h = v.port_h = w > h ? h : w;
  rt().host().set_fullscreen(true);

  // The buttons stand at 70 % and 90 % of the height of the safe area, clear of a phone's home bar.
  const rect safe = safe_view(rt());
  const double safe_h = safe.bottom - safe.top;
  rt().create<sound>(v.x + v.w - 30, v.y + 30).keep_in_corner();
  rt().create<continue_button>(v.x + v.w / 2, safe.top + safe_h / 2 + safe_h / 5);
  rt().create<new_game>(v.x + v.w / 2, safe.top + safe_h / 2 + 2 * safe_h / 5);
  // Top left, in the sky, clear of a phone's notch; the sound button stands in the other corner.
  rt().create<report_link>(safe.left + 100 + report_link::half_w, safe.top + report_link::half_h + 4);
  // Beside it, in the middle of the sky, once a new version has come.
  rt().create<update_offer>(v.x + v.w / 2, safe.top + update_offer::half_h + 4);
  rt().randomize();
}

void menu::on_step() {
  if (rt().host().os() == os_kind::ios) return;
  const input_state& in = rt().input();
  // A press and release between two frames leaves only the edges set; the key was down all the same.
  if (in.escape.pressed || in.escape.held || in.back.pressed || in.back.held) rt().end_game();
}

void menu::on_draw() {
  const view_state& v = rt().view();
  rt().draw().stretched(backdrop_, 0, v.x, v.y, v.w, v.h);
}

}  // namespace kingdom
