#pragma once

#include <string>

#include "platform/runtime/services.hpp"
#include "platform/storage/ini_text.hpp"

namespace kingdom {

// INI files in one folder. A file is read whole on open and written whole on close: to a temporary file
// in the same folder, flushed to the disk, then renamed over the old one, so a crash at any moment leaves
// either the old file or the new one, never half of either.
class ini_file_storage : public ini_storage {
 public:
  explicit ini_file_storage(std::string folder);

  bool exists(std::string_view file) override;
  void remove(std::string_view file) override;
  void open(std::string_view file, bool fresh = false) override;
  void write_real(std::string_view section, std::string_view key, double value) override;
  double read_real(std::string_view section, std::string_view key, double fallback) override;
  void close() override;

  const std::string& folder() const { return folder_; }
  // Only plain names are stored: a name that could leave the folder is refused.
  static bool safe_name(std::string_view file);
  static ini_document::sections parse(const std::string& text) { return ini_document::parse(text); }

 private:
  std::string path_of(std::string_view file) const;

  std::string folder_;
  std::string open_file_;
  bool dirty_ = false;
  ini_document document_;
};

// The per-user data folder ($XDG_DATA_HOME/small-kingdom, else ~/.local/share/small-kingdom), created
// when missing.
std::string user_data_folder();
bool make_folders(const std::string& path);

}  // namespace kingdom
