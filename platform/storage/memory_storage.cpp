#include "platform/storage/memory_storage.hpp"

namespace kingdom {

void memory_storage::open(std::string_view file, bool fresh) {
  document_.clear();
  open_file_ = std::string(file);
  dirty_ = fresh;
  if (fresh) return;
  if (const auto it = files_.find(open_file_); it != files_.end()) document_.load(it->second);
}

void memory_storage::write_real(std::string_view section, std::string_view key, double value) {
  if (open_file_.empty()) return;
  document_.write_real(section, key, value);
  dirty_ = true;
}

double memory_storage::read_real(std::string_view section, std::string_view key, double fallback) {
  return document_.read_real(section, key, fallback);
}

void memory_storage::close() {
  if (!open_file_.empty() && dirty_) files_[open_file_] = document_.text();
  open_file_.clear();
  dirty_ = false;
}

bool memory_storage::stored_text(std::string_view file, std::string& text) {
  const auto it = files_.find(std::string(file));
  if (it == files_.end()) return false;
  text = it->second;
  return true;
}

}  // namespace kingdom
