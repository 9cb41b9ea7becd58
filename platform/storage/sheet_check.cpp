#include "platform/storage/sheet_check.hpp"

#include <algorithm>

#include "platform/storage/sheet_file.hpp"

namespace kingdom {

int sheet_density_for(const image_info& info, double scale) {
  return scale > 1.25 ? std::max(1, info.density) : 1;
}

std::string sheet_path(const std::string& folder, const image_info& info, int density) {
  return folder + "/" + info.name + (density < info.density ? ".1x.sheet" : ".sheet");
}

std::string check_sheets(const std::string& folder, const image_registry& images) {
  for (std::size_t i = 0; i < images.size(); ++i) {
    const auto id = static_cast<image_id>(i);
    if (!images.from_manifest(id)) continue;
    const image_info& info = images.info(id);
    // The sheet at the density it was made at, and the 1x one beside it.
    for (int d = info.density; d >= 1; d = d > 1 ? 1 : 0) {
      const std::string path = sheet_path(folder, info, d);
      sheet_header header;
      std::string error;
      if (!read_sheet_header(path, header, error))
        return "the game's assets are damaged: " + error + " (build the target kingdom_assets again)";
      const auto w = static_cast<std::uint32_t>(info.width * info.frames * d);
      const auto h = static_cast<std::uint32_t>(info.height * d);
      if (header.width != w || header.height != h)
        return "the game's assets are damaged: " + path + " is " + std::to_string(header.width) + "x" +
               std::to_string(header.height) + ", not the " + std::to_string(w) + "x" + std::to_string(h) +
               " of the manifest (build the target kingdom_assets again)";
    }
  }
  return "";
}

}  // namespace kingdom
