/*
 * Keeps image descriptions in a vector whose index is the image_id, with a map from name to index.
 * Entries are replaced in place or appended, never removed, so an id stays valid once given out.
 */
#include "platform/runtime/image_registry.hpp"

#include <fstream>
#include <sstream>

namespace kingdom {

bool image_registry::load_manifest(const std::string& path) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    image_info info;
    if (!(fields >> info.name >> info.width >> info.height >> info.frames >> info.origin_x >> info.origin_y))
      continue;
    // Density is optional; a failed read may have overwritten the default, so 1 is set again.
    if (!(fields >> info.density)) info.density = 1;
    if (info.width <= 0 || info.height <= 0 || info.frames <= 0 || info.density < 1 || info.density > 4)
      continue;
    add(std::move(info));
  }
  // Counts all entries so far, so load the manifest before find() registers placeholders, which
  // then get ids from this count upwards.
  manifest_count_ = static_cast<image_id>(images_.size());
  return true;
}

void image_registry::add(image_info info) {
  auto found = by_name_.find(info.name);
  if (found != by_name_.end()) {
    images_[static_cast<std::size_t>(found->second)] = std::move(info);
    return;
  }
  const auto id = static_cast<image_id>(images_.size());
  // The name is copied into the map before info is moved from.
  by_name_.emplace(info.name, id);
  images_.push_back(std::move(info));
}

image_id image_registry::find(std::string_view name) {
  const image_id known = lookup(name);
  if (known != no_image) return known;
  add(image_info{std::string(name), 64, 64, 1, 32, 32});
  return static_cast<image_id>(images_.size() - 1);
}

image_id image_registry::lookup(std::string_view name) const {
  auto found = by_name_.find(std::string(name));
  return found == by_name_.end() ? no_image : found->second;
}

}  // namespace kingdom
