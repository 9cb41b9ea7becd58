#pragma once

#include <string>

#include "platform/runtime/services.hpp"

namespace kingdom {

// Audio without a sound device: it knows which tracks exist and which one plays, and makes no sound.
class silent_audio : public audio_service {
 public:
  explicit silent_audio(std::string asset_folder) : folder_(std::move(asset_folder)) {}

  bool music_exists(std::string_view name) override;
  void play_looping(std::string_view name) override { playing_ = std::string(name); }
  void stop(std::string_view name) override {
    if (playing_ == name) playing_.clear();
  }
  bool is_playing(std::string_view name) override { return !playing_.empty() && playing_ == name; }

 private:
  std::string folder_;
  std::string playing_;
};

// The file of a music track in the asset folder, or "" when there is none.
std::string music_file(const std::string& asset_folder, std::string_view name);

}  // namespace kingdom
