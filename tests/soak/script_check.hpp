#pragma once

#include <string>

namespace kingdom {

// Plays `script_bytes` as a script on a headless new game, each frames or ms line cut to a few frames and
// each dump or shot line pointed into a scratch folder, then checks the game's invariants. Returns ""
// when the script ran or was refused with a reason and the game is sane, else what is wrong. Never
// crashes or hangs on any input.
std::string play_script(const std::string& script_bytes, const std::string& asset_folder);

// Reads `manifest_bytes` as the asset manifest (images.tsv) and checks the built sheets of `asset_folder`
// against it at both densities, as the start-up does. Returns "" when it was read and checked (the check
// may refuse the assets, with a line that says why), else what is wrong.
std::string check_manifest(const std::string& manifest_bytes, const std::string& asset_folder);

}  // namespace kingdom
