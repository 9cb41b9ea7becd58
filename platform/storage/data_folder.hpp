#pragma once

#include <string>

namespace kingdom {

// The per-user data folder: $XDG_DATA_HOME/small-kingdom, else <home>/.local/share/small-kingdom, the
// home folder being HOME or, when that is unset, the user's entry in the password database. "" with a
// one-line reason in `error` when the user has no home folder.
std::string user_data_folder(std::string& error);

// Makes `path` and its parents. False with a one-line reason when a folder cannot be made or something
// that is not a folder stands where one should be.
bool make_folders(const std::string& path, std::string& error);

// A new, empty data folder of its own under $TMPDIR (or /tmp), for a session that must not touch the
// player's: "" with a one-line reason when none can be made.
std::string make_fresh_folder(std::string& error);
// Writes `text` as the file `name` of `folder`; false with a one-line reason.
bool put_file(const std::string& folder, const std::string& name, const std::string& text,
              std::string& error);
// Removes a folder made by make_fresh_folder, with all in it.
void remove_fresh_folder(const std::string& path);

// One running game per data folder: an advisory lock on a file in it, held while this lives.
class data_folder_lock {
 public:
  data_folder_lock() = default;
  data_folder_lock(const data_folder_lock&) = delete;
  data_folder_lock& operator=(const data_folder_lock&) = delete;
  ~data_folder_lock();

  static constexpr const char* file_name = "kingdom.lock";

  // False with a one-line reason when another game holds the folder. A folder that cannot be written
  // needs no lock: no game can save into it.
  bool take(const std::string& folder, std::string& error);

 private:
  int fd_ = -1;
};

}  // namespace kingdom
