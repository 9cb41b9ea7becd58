#pragma once

#include <string>

namespace kingdom {

// Where the built assets are: beside the game binary in a build tree, or in the installed share folder.
// Returns "" when neither holds the asset manifest.
std::string find_asset_folder();

}  // namespace kingdom
