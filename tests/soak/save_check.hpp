#pragma once

#include <string>

namespace kingdom {

// Continues a game from `file_bytes` as its qor.dat and plays a few frames. Returns "" when the game that
// results is sane (or, for a file that is not a saved game, the menu stands with the file kept), else what
// is wrong with it. Never crashes or hangs on any input.
std::string continue_from_save(const std::string& file_bytes, const std::string& asset_folder);

}  // namespace kingdom
