#include "frontend/sound.hpp"

#include "battle/battle_ctr.hpp"
#include "castle/castle_ctr.hpp"
#include "castle/castle_ctr_b.hpp"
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
  y = safe.top + from_top + below;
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
  // The status bar takes the corner, 10 px from the top: the button stands 10 px below it.
  const image_info& bar = rt.info(rt.image("spr_res_show"));
  const image_info& button = rt.info(s.image.index);
  s.below = 10 + bar.height + 10 + button.height / 2.0 - from_top;
  s.image.frame = rt.host().audio().is_playing(sound::music) ? 0 : 1;
  s.keep_in_corner();
  return s;
}

}  // namespace kingdom
