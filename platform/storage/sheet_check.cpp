/*
 * Picks the sheet density for a display, derives a sheet's path and pixel size from it, and holds
 * the header of each manifest image's sheet against that size. Path and size both go through
 * sheet_density, so the file opened and the size demanded belong together.
 */
#include "platform/storage/sheet_check.hpp"

#include <algorithm>
#include <cstdint>

#include "platform/storage/sheet_file.hpp"

namespace kingdom {

// The smaller ratio decides. At 1600 x 900 both are 1.25, not above the limit, so the answer is 1;
// at 1920 x 1080 both are 1.5, so it is 2.
int art_density_for(double display_w, double display_h) {
  return std::min(display_w / 1280, display_h / 720) > 1.25 ? 2 : 1;
}

int sheet_density(const image_info& info, int art_density) {
  return std::max(1, std::min(info.density, art_density));
}

sheet_extent sheet_extent_of(const image_info& info, int art_density) {
  // Four frames of 100 x 50 at density 2 give 800 x 100.
  const std::uint64_t d = static_cast<std::uint64_t>(sheet_density(info, art_density));
  return {static_cast<std::uint64_t>(info.width) * static_cast<std::uint64_t>(info.frames) * d,
          static_cast<std::uint64_t>(info.height) * d};
}

std::string sheet_path(const std::string& folder, const image_info& info, int art_density) {
  // An image made at density 1 is never reduced and keeps the plain name.
  const bool reduced = sheet_density(info, art_density) < info.density;
  return folder + "/" + info.name + (reduced ? ".1x.sheet" : ".sheet");
}

std::string damaged_assets_line(const std::string& reason) {
  return "the game's assets are damaged: " + reason + " (build the target kingdom_assets again)";
}

std::string check_sheets(const std::string& folder, const image_registry& images, int art_density) {
  for (std::size_t i = 0; i < images.size(); ++i) {
    const auto id = static_cast<image_id>(i);
    if (!images.from_manifest(id)) continue;
    const image_info& info = images.info(id);
    const std::string path = sheet_path(folder, info, art_density);
    sheet_header header;
    std::string error;
    if (!read_sheet_header(path, header, error)) return damaged_assets_line(error);
    const auto [w, h] = sheet_extent_of(info, art_density);
    if (header.width != w || header.height != h)
      return damaged_assets_line(path + " is " + std::to_string(header.width) + "x" +
                                 std::to_string(header.height) + ", not the " + std::to_string(w) + "x" +
                                 std::to_string(h) + " of the manifest");
  }
  return "";
}

}  // namespace kingdom
