#pragma once

#include <string>

#include "platform/runtime/image_registry.hpp"

namespace kingdom {

// The density of the sheet for a picture drawn at `scale` times its game size: up to 1.25 the 1x sheet
// looks as sharp as the 2x one at a quarter of the memory; above, the density it was made at.
int sheet_density_for(const image_info& info, double scale);

// The file of an image's sheet at a density (1, or the one it was made at).
std::string sheet_path(const std::string& folder, const image_info& info, int density);

// Checks, from the headers alone, that every image of the manifest has its sheets, whole and of the size
// the manifest gives. Returns "" or one line naming the first bad file.
std::string check_sheets(const std::string& folder, const image_registry& images);

}  // namespace kingdom
