#pragma once

#include <SDL_mixer.h>

#include <string>

#include "platform/runtime/services.hpp"

namespace kingdom {

// Music through SDL_mixer. Without a sound device it falls back to SDL's dummy driver and plays silently,
// so the game's state (playing or not) stays true.
class sdl_audio : public audio_service {
 public:
  explicit sdl_audio(std::string asset_folder);
  ~sdl_audio() override;

  bool music_exists(std::string_view name) override;
  void play_looping(std::string_view name) override;
  void stop(std::string_view name) override;
  bool is_playing(std::string_view name) override;

 private:
  std::string folder_;
  bool open_ = false;
  Mix_Music* music_ = nullptr;
  std::string loaded_, playing_;
};

}  // namespace kingdom
