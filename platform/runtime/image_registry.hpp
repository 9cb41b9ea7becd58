#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kingdom {

using image_id = std::int32_t;
inline constexpr image_id no_image = -1;

// What the rules need to know of an image: its frame size, frame count and origin. Pixels are the
// platform's business; the rules only ever hold an image_id.
struct image_info {
  std::string name;
  int width = 0, height = 0;  // one frame
  int frames = 1;
  double origin_x = 0, origin_y = 0;
  int density = 1;  // pixels of the picture per game pixel; sizes above are in game pixels
};

class image_registry {
 public:
  // Reads a manifest of lines "name frame_w frame_h frames origin_x origin_y"; returns false when the
  // file cannot be read. Malformed lines are skipped.
  bool load_manifest(const std::string& path);
  void add(image_info info);

  // Looks a name up. An unknown name is registered as a 64 x 64 single frame centred on its position, which
  // has no picture and is drawn as nothing; the assets test keeps every name the game asks for in the
  // manifest. Call at creation time, never per frame.
  image_id find(std::string_view name);
  // Like find, but an unknown name gives no_image: for names formed at run time ("_atk", "_ok").
  image_id lookup(std::string_view name) const;

  const image_info& info(image_id id) const { return images_[static_cast<std::size_t>(id)]; }
  std::size_t size() const { return images_.size(); }
  bool from_manifest(image_id id) const { return id >= 0 && id < manifest_count_; }

 private:
  std::vector<image_info> images_;
  std::unordered_map<std::string, image_id> by_name_;
  image_id manifest_count_ = 0;
};

}  // namespace kingdom
