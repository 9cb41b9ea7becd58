#pragma once

#include <string>

#include "platform/runtime/services.hpp"

namespace kingdom {

// Music through the page's Web Audio. The game's wish is kept here at once; the page plays it once the
// player has first touched the page (browsers start no sound before that) and while the page is shown.
class web_audio : public audio_service {
 public:
  bool music_exists(std::string_view name) override;
  void play_looping(std::string_view name) override;
  void stop(std::string_view name) override;
  bool is_playing(std::string_view name) override { return !playing_.empty() && playing_ == name; }

 private:
  std::string playing_;
};

}  // namespace kingdom
