#include "app/session_storage.hpp"

#include "save/save_format.hpp"

namespace kingdom {

void session_storage::open(std::string_view file, bool fresh) {
  // The save writes a fresh file; reading it back is no save point.
  writing_save_ = fresh && file == save_format::file_name;
  files().open(file, fresh);
}

void session_storage::close() {
  // The device's file is replaced as it closes: the journal goes first.
  if (writing_save_ && !replaying_ && before_save_) before_save_();
  ini_storage& f = files();
  f.close();
  const bool saved = writing_save_ && f.write_failure().empty();
  if (saved && replaying_) {
    replay_saves_.emplace_back();
    replay_files_.stored_text(save_format::file_name, replay_saves_.back());
  }
  writing_save_ = false;
}

}  // namespace kingdom
