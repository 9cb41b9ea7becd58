#include "platform/web/web_storage.hpp"

#include <emscripten.h>

#include <cstdlib>
#include <cstring>

namespace kingdom {

namespace {
// clang-format off
EM_JS(int, web_storage_has, (const char* key), {
  return KingdomWeb.storageGet(UTF8ToString(key)) !== null ? 1 : 0;
});
EM_JS(char*, web_storage_get, (const char* key), {
  const text = KingdomWeb.storageGet(UTF8ToString(key));
  if (text === null) return 0;
  const size = lengthBytesUTF8(text) + 1;
  const at = _malloc(size);
  stringToUTF8(text, at, size);
  return at;
});
// Why the text could not be kept, or null when it was; the caller frees it.
EM_JS(char*, web_storage_set, (const char* key, const char* text), {
  const why = KingdomWeb.storageSet(UTF8ToString(key), UTF8ToString(text));
  if (!why) return 0;
  const size = lengthBytesUTF8(why) + 1;
  const at = _malloc(size);
  stringToUTF8(why, at, size);
  return at;
});
EM_JS(void, web_storage_remove, (const char* key), {
  KingdomWeb.storageRemove(UTF8ToString(key));
});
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
  return web_storage_has(key_of(file).c_str()) != 0;
}

bool web_storage::stored_text(std::string_view file, std::string& text) {
  char* stored = web_storage_get(key_of(file).c_str());
  if (!stored) return false;
  text = stored;
  std::free(stored);
  return text.size() <= max_text_size;
}

void web_storage::remove(std::string_view file) {
  web_storage_remove(key_of(file).c_str());
}

void web_storage::open(std::string_view file, bool fresh) {
  document_.clear();
  open_key_ = key_of(file);
  dirty_ = fresh;
  if (fresh) return;
  if (char* text = web_storage_get(open_key_.c_str())) {
    if (std::strlen(text) <= max_text_size) document_.load(text);
    std::free(text);
  }
}

std::string web_storage::damage(std::string_view file) {
  char* text = web_storage_get(key_of(file).c_str());
  if (!text) return "";
  const std::size_t size = std::strlen(text);
  std::free(text);
  if (size <= max_text_size) return "";
  return "it is " + std::to_string(size / 1024) + " KiB, too large to be a saved game";
}

std::string web_storage::late_write_failure() {
  char* why = web_storage_late_failure();
  if (!why) return "";
  std::string text = why;
  std::free(why);
  return text;
}

void web_storage::write_real(std::string_view section, std::string_view key, double value) {
  if (open_key_.empty()) return;
  document_.write_real(section, key, value);
  dirty_ = true;
}

double web_storage::read_real(std::string_view section, std::string_view key, double fallback) {
  return document_.read_real(section, key, fallback);
}

void web_storage::close() {
  write_failure_.clear();
  if (!open_key_.empty() && dirty_) {
    if (char* why = web_storage_set(open_key_.c_str(), document_.text().c_str())) {
      write_failure_ = why;
      std::free(why);
    }
  }
  open_key_.clear();
  dirty_ = false;
}

}  // namespace kingdom
