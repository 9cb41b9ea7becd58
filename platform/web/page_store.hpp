#pragma once

#include <string>

namespace kingdom::page_store {

// The page's store of texts by key (kingdom_store.js), as the game's files and the resume journal reach it.
bool has(const std::string& key);
// The text kept under `key`; false when there is none.
bool get(const std::string& key, std::string& text);
// "" when the text is taken, else why not, as a player reads it.
std::string set(const std::string& key, const std::string& text);
void remove(const std::string& key);

}  // namespace kingdom::page_store
