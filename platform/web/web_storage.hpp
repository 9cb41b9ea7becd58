#pragma once

#include <string>

#include "platform/storage/document_storage.hpp"

namespace kingdom {

// INI files kept whole under one key each of the page's store (kingdom_store.js: IndexedDB, read into
// memory before the game starts). A file is read on open and written on close as one text, which replaces
// the old one in one transaction: a closed tab or a killed browser leaves the old save or the new one,
// never half of either. The write reaches the disk just after the frame; one that fails there is told by
// late_write_failure, and the store holds the text before it again.
class web_storage : public document_storage {
 public:
  // A save the game writes is under 4 KiB: a larger text is not one of ours and is never read.
  static constexpr std::size_t max_text_size = 1 << 20;

  bool exists(std::string_view file) override;
  void remove(std::string_view file) override;
  void open(std::string_view file, bool fresh = false) override;
  void close() override;
  std::string damage(std::string_view file) override;
  bool stored_text(std::string_view file, std::string& text) override;
  std::string write_failure() const override { return write_failure_; }
  std::string late_write_failure() override;

  // The storage key of a file: the game's name before it, so that other pages of the site keep theirs.
  static std::string key_of(std::string_view file);

 private:
  std::string write_failure_;
};

}  // namespace kingdom
