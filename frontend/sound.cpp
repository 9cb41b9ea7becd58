#include "frontend/sound.hpp"

#include "battle/battle_ctr.hpp"
#include "castle/castle_ctr.hpp"
#include "castle/castle_ctr_b.hpp"
#include "data/game_data.hpp"
#include "shell/safe_area.hpp"

namespace kingdom {

namespace {
// The button's centre from the safe area's top-right corner.
constexpr double from_right = 30, from_top = 30;
}  // namespace

void sound::on_create() {
  image.index = rt().image("spr_sound");
  image.speed = 0;
  pointer_handlers = handles::release;
}

void sound::keep_in_corner() {
  const rect safe = safe_view(rt());
  x = safe.right - from_right;
  y = safe.top + from_top;
  // The status bar grows with the display, so the button is placed under wherever it ends, 10 px below.
  if (const game_data* bar = on_map ? rt().find<game_data>() : nullptr)
    y = bar->status_bar_bottom() + 10 + rt().info(image.index).height / 2.0;
}

namespace {
bool screen_up(const runtime& rt) {
  return rt.exists<castle_ctr>() || rt.exists<castle_ctr_b>() || rt.exists<battle_ctr>();
}
}  // namespace

void sound::on_step() {
  keep_in_corner();
  if (on_map) visible = !screen_up(rt());
}

void sound::on_draw() {
  // The castle view or a battle may have opened since the step, in this frame's collisions.
  if (on_map && screen_up(rt())) return;
  draw_self();
}

void sound::on_release() {
  // On the map a finger often ends a drag here: only a tap that began on the button counts.
  if (on_map && (!press_began_here() || !rt().press_is_tap())) return;
  audio_service& audio = rt().host().audio();
  if (audio.music_exists(music) && audio.is_playing(music)) {
    audio.stop(music);
    image.frame = 1;
  } else {
    audio.play_looping(music);
    image.frame = 0;
  }
}

sound& create_map_sound(runtime& rt) {
  sound& s = rt.create<sound>(0, 0);
  s.on_map = true;
  s.depth = -900;  // with the status bar, over the map
  s.image.frame = rt.host().audio().is_playing(sound::music) ? 0 : 1;
  s.keep_in_corner();
  return s;
}

}  // namespace kingdom
