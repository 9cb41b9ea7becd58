#pragma once

#include <string>

#include "platform/storage/document_storage.hpp"

namespace kingdom {

// INI files in one folder. A file is read whole on open and written whole on close: to a temporary file
// of its own in the same folder, flushed to the disk, then renamed over the old one, so a crash or a
// failed write at any moment leaves either the old file or the new one, never half of either. A write
// that fails is said on stderr and kept for `write_failure`; the next close tries again.
class ini_file_storage : public document_storage {
 public:
  // A file the game writes is under 4 KiB: anything larger is not one of ours and is never read.
  static constexpr long long max_file_size = 1 << 20;

  // Temporaries left by a game killed while it wrote are removed.
  explicit ini_file_storage(std::string folder);

  bool exists(std::string_view file) override;
  void remove(std::string_view file) override;
  void open(std::string_view file, bool fresh = false) override;
  void close() override;
  std::string damage(std::string_view file) override;
  bool stored_text(std::string_view file, std::string& text) override;
  std::string write_failure() const override { return write_failure_; }

  const std::string& folder() const { return folder_; }
  // Only plain names are stored: a name that could leave the folder is refused.
  static bool safe_name(std::string_view file);

 private:
  std::string path_of(std::string_view file) const;
  // The whole file in `text`, or false with the reason it cannot be read. A missing file reads empty.
  bool read_file(const std::string& file, std::string& text, std::string& why) const;
  // False with the reason when the file could not be replaced by `text`.
  bool replace_file(const std::string& file, const std::string& text, std::string& why);
  void remove_leftover_temporaries();
  // Says a damaged file on stderr, once for each reason.
  void tell_damage(const std::string& file, const std::string& why);

  std::string folder_;
  std::string write_failure_;
  std::string told_damage_;
  unsigned temporaries_made_ = 0;
};

}  // namespace kingdom
