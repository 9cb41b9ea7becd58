#pragma once

#include <string>

namespace kingdom {

// Makes a file of the game's own in `folder`: `stem` + `extension`, or `stem` + "-2" + `extension` and on
// while a name is taken. It is created new, so that nothing already lying at a name (an earlier file, a
// link, a pipe) is ever opened, written through or waited on. Returns the descriptor, open for writing,
// with the file's path in `path`; or -1 with the reason in `error`.
int create_new_file(const std::string& folder, const std::string& stem, const std::string& extension,
                    std::string& path, std::string& error);

}  // namespace kingdom
