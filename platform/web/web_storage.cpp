/*
 * Each file is one text under one key: open parses it into the document in memory, and close
 * writes the whole document back if it is dirty.
 */
#include "platform/web/web_storage.hpp"

#include <emscripten.h>

#include <cstdlib>

#include "platform/web/page_store.hpp"

namespace kingdom {

namespace {
// clang-format off
// Why a write taken earlier failed at the disk, or null when none did since the last call; the caller
// frees it.
EM_JS(char*, web_storage_late_failure, (), {
  const why = KingdomWeb.storageLateFailure();
  if (!why) return 0;
  const size = lengthBytesUTF8(why) + 1;
  const at = _malloc(size);
  stringToUTF8(why, at, size);
  return at;
});
// clang-format on
}  // namespace

std::string web_storage::key_of(std::string_view file) {
  return "small-kingdom/" + std::string(file);
}

bool web_storage::exists(std::string_view file) {
  return page_store::has(key_of(file));
}

// On false, `text` may still hold a stored text that is over the limit.
bool web_storage::stored_text(std::string_view file, std::string& text) {
  return page_store::get(key_of(file), text) && text.size() <= max_text_size;
}

void web_storage::remove(std::string_view file) {
  page_store::remove(key_of(file));
}

void web_storage::open(std::string_view file, bool fresh) {
  document_.clear();
  open_ = key_of(file);
  // Fresh counts as dirty from the start, so close replaces the old text even when nothing was
  // written.
  dirty_ = fresh;
  if (fresh) return;
  if (std::string text; page_store::get(open_, text) && text.size() <= max_text_size) document_.load(text);
}

std::string web_storage::damage(std::string_view file) {
  std::string text;
  if (!page_store::get(key_of(file), text)) return "";
  const std::size_t size = text.size();
  if (size <= max_text_size) return "";
  // Whole KiB, rounded down: 1,572,864 bytes read as 1536 KiB.
  return "it is " + std::to_string(size / 1024) + " KiB, too large to be a saved game";
}

std::string web_storage::late_write_failure() {
  char* why = web_storage_late_failure();
  if (!why) return "";
  // Copied before the free, since the script's buffer is ours to release.
  std::string text = why;
  std::free(why);
  return text;
}

void web_storage::close() {
  // Cleared first, so write_failure tells of the latest close alone.
  write_failure_.clear();
  if (!open_.empty() && dirty_) {
    write_failure_ = page_store::set(open_, document_.text());
  }
  open_.clear();
  dirty_ = false;
}

}  // namespace kingdom
