#pragma once

#include <string>

#include "platform/storage/ini_file_storage.hpp"
#include "save/save_format.hpp"
#include "shell/message_yes_no.hpp"
#include "test_files.hpp"
#include "test_session.hpp"

namespace kingdom::testing {

// Whether the folder holds a save.
inline bool saved(const std::string& folder) {
  ini_file_storage store(folder);
  return store.exists(save_format::file_name);
}

// The save's bytes, "" when there is none.
inline std::string saved_text(const std::string& folder) {
  return read_file(folder + "/" + save_format::file_name);
}

// The save as the game's loader reads it.
inline saved_game read_save(const std::string& folder) {
  ini_file_storage store(folder);
  store.open(save_format::file_name);
  saved_game game = save_format::read_game(store);
  store.close();
  return game;
}

// Escape, then YES on the exit question, wherever the view stands; false when no question came up to
// confirm. Whether the game then ended is the caller's to check.
[[nodiscard]] inline bool confirm_exit(test_session& s) {
  s.run("key escape");
  if (!s.rt().exists<message_yes_no>()) return false;
  const view_state& v = s.rt().view();
  s.run("scene_tap " + std::to_string(v.x + v.w / 2 - 125) + " " + std::to_string(v.y + v.h / 2 - 100));
  s.run("frames 1");  // the question answers while drawing; the exit is taken in the next frame's step
  return true;
}

}  // namespace kingdom::testing
