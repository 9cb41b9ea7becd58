#include "frontend/sound.hpp"

namespace kingdom {

void sound::on_create() {
  image.index = rt().image("spr_sound");
  image.speed = 0;
  pointer_handlers = handles::release;
}

void sound::on_release() {
  audio_service& audio = rt().host().audio();
  if (audio.music_exists(music) && audio.is_playing(music)) {
    audio.stop(music);
    image.frame = 1;
  } else {
    audio.play_looping(music);
    image.frame = 0;
  }
}

}  // namespace kingdom
