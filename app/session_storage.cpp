#include "app/session_storage.hpp"

#include "save/save_format.hpp"

namespace kingdom {

void session_storage::open(std::string_view file, bool fresh) {
  // The save writes a fresh file; reading it back is no save point.
  writing_save_ = fresh && file == save_format::file_name;
  files().open(file, fresh);
}

void session_storage::close() {
  ini_storage& f = files();
  f.close();
  saved_ = saved_ || (writing_save_ && f.write_failure().empty());
  writing_save_ = false;
}

}  // namespace kingdom
