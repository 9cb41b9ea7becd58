/*
 * Answers whether a track exists by looking on disk at each call, so files added or removed during
 * a run count.
 */
#include "platform/services/silent_audio.hpp"

#include <sys/stat.h>

namespace kingdom {

std::string music_file(const std::string& asset_folder, std::string_view name) {
  // With both present, the .ogg wins.
  for (const char* ending : {".ogg", ".wav"}) {
    std::string path = asset_folder + "/" + std::string(name) + ending;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return path;
  }
  return "";
}

bool silent_audio::music_exists(std::string_view name) {
  return !music_file(folder_, name).empty();
}

}  // namespace kingdom
