#include "platform/web/page_store.hpp"

#include <emscripten.h>

#include <cstdlib>

namespace kingdom::page_store {

namespace {
// clang-format off
EM_JS(int, page_store_has, (const char* key), {
  return KingdomWeb.storageGet(UTF8ToString(key)) !== null ? 1 : 0;
});
EM_JS(char*, page_store_get, (const char* key), {
  const text = KingdomWeb.storageGet(UTF8ToString(key));
  if (text === null) return 0;
  const size = lengthBytesUTF8(text) + 1;
  const at = _malloc(size);
  stringToUTF8(text, at, size);
  return at;
});
// Why the text could not be kept, or null when it was; the caller frees it.
EM_JS(char*, page_store_set, (const char* key, const char* text), {
  const why = KingdomWeb.storageSet(UTF8ToString(key), UTF8ToString(text));
  if (!why) return 0;
  const size = lengthBytesUTF8(why) + 1;
  const at = _malloc(size);
  stringToUTF8(why, at, size);
  return at;
});
EM_JS(void, page_store_remove, (const char* key), {
  KingdomWeb.storageRemove(UTF8ToString(key));
});
// clang-format on

// Takes a text the page made: "" for none.
bool taken(char* made, std::string& text) {
  if (!made) return false;
  text = made;
  std::free(made);
  return true;
}
}  // namespace

bool has(const std::string& key) {
  return page_store_has(key.c_str()) != 0;
}

bool get(const std::string& key, std::string& text) {
  return taken(page_store_get(key.c_str()), text);
}

std::string set(const std::string& key, const std::string& text) {
  std::string why;
  taken(page_store_set(key.c_str(), text.c_str()), why);
  return why;
}

void remove(const std::string& key) {
  page_store_remove(key.c_str());
}

}  // namespace kingdom::page_store
