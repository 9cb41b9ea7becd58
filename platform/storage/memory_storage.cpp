/*
 * Keeps each file as text in a map: open parses an entry into the working document, and close
 * writes it back only when dirty_ is set.
 */
#include "platform/storage/memory_storage.hpp"

namespace kingdom {

void memory_storage::open(std::string_view file, bool fresh) {
  document_.clear();
  open_ = std::string(file);
  // A fresh document starts dirty, so closing it stores it even if nothing was set.
  dirty_ = fresh;
  if (fresh) return;
  if (const auto it = files_.find(open_); it != files_.end()) document_.load(it->second);
}

void memory_storage::close() {
  if (!open_.empty() && dirty_) files_[open_] = document_.text();
  open_.clear();
  dirty_ = false;
}

bool memory_storage::stored_text(std::string_view file, std::string& text) {
  const auto it = files_.find(std::string(file));
  if (it == files_.end()) return false;
  text = it->second;
  return true;
}

}  // namespace kingdom
