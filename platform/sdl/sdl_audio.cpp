#include "platform/sdl/sdl_audio.hpp"

#include <SDL.h>
#include <sys/stat.h>

#include "platform/services/silent_audio.hpp"

namespace kingdom {

namespace {
// Closing the device waits for the buffer being played: a short one (23 ms) makes quitting instant, and
// still keeps the music from stuttering.
constexpr int audio_buffer_frames = 512;

// Whether the machine has anything to play sound on; without, the sound libraries only complain.
bool sound_device_present() {
  if (SDL_getenv("SDL_AUDIODRIVER") || SDL_getenv("PULSE_SERVER")) return true;
  struct stat st {};
  if (::stat("/dev/snd/controlC0", &st) == 0) return true;
  const char* runtime_dir = SDL_getenv("XDG_RUNTIME_DIR");
  return runtime_dir && (::stat((std::string(runtime_dir) + "/pulse/native").c_str(), &st) == 0 ||
                         ::stat((std::string(runtime_dir) + "/pipewire-0").c_str(), &st) == 0);
}
}  // namespace

sdl_audio::sdl_audio(std::string asset_folder) : folder_(std::move(asset_folder)) {
  if (!sound_device_present()) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
      Mix_OpenAudio(22050, AUDIO_S16SYS, 2, audio_buffer_frames) == 0) {
    open_ = true;
    return;
  }
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  open_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
          Mix_OpenAudio(22050, AUDIO_S16SYS, 2, audio_buffer_frames) == 0;
}

sdl_audio::~sdl_audio() {
  if (music_) Mix_FreeMusic(music_);
  if (open_) Mix_CloseAudio();
}

bool sdl_audio::music_exists(std::string_view name) {
  return !music_file(folder_, name).empty();
}

void sdl_audio::play_looping(std::string_view name) {
  playing_ = std::string(name);
  if (!open_) return;
  if (loaded_ != name) {
    if (music_) Mix_FreeMusic(music_);
    const std::string file = music_file(folder_, name);
    music_ = file.empty() ? nullptr : Mix_LoadMUS(file.c_str());
    loaded_ = std::string(name);
  }
  if (music_) Mix_PlayMusic(music_, -1);
}

void sdl_audio::stop(std::string_view name) {
  if (playing_ != name) return;
  playing_.clear();
  if (open_) Mix_HaltMusic();
}

bool sdl_audio::is_playing(std::string_view name) {
  return !playing_.empty() && playing_ == name;
}

}  // namespace kingdom
