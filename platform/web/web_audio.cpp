/*
 * Passes music requests to the page and remembers the current track's name in `playing_`, which
 * decides what a stop applies to.
 */
#include "platform/web/web_audio.hpp"

#include <emscripten.h>

namespace kingdom {

namespace {
// clang-format off
EM_JS(int, web_music_exists, (const char* name), {
  return KingdomWeb.musicExists(UTF8ToString(name)) ? 1 : 0;
});
EM_JS(void, web_music_play, (const char* name), {
  KingdomWeb.musicPlay(UTF8ToString(name));
});
EM_JS(void, web_music_stop, (), {
  KingdomWeb.musicStop();
});
// clang-format on
}  // namespace

bool web_audio::music_exists(std::string_view name) {
  return web_music_exists(std::string(name).c_str()) != 0;
}

void web_audio::play_looping(std::string_view name) {
  // An unknown name changes nothing: the track before it plays on.
  if (!music_exists(name)) return;
  playing_ = std::string(name);
  web_music_play(playing_.c_str());
}

void web_audio::stop(std::string_view name) {
  // After "a" and then "b" were started, stopping "a" leaves "b" playing.
  if (playing_ != name) return;
  playing_.clear();
  web_music_stop();
}

}  // namespace kingdom
