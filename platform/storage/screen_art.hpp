#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/runtime/draw_list.hpp"
#include "platform/runtime/image_registry.hpp"

namespace kingdom {

// The screen list as its file gives it: each screen with the screens that may follow it and its
// pictures, a group of pictures ("@units") put in the place where a screen names it. A name of no group
// stays as it is written, and so names no picture.
struct screen_list {
  struct screen {
    std::string name;
    std::vector<std::string> next, pictures;
  };
  std::vector<screen> screens;
  std::map<std::string, std::vector<std::string>> groups;  // by name, without the "@"
};
screen_list read_screen_list(const std::string& path);

// The screens a window shows and the pictures each draws (assets/screens.tsv): which screen a frame
// shows, and which pictures it and the screens that may follow it need, so that those are decoded ahead
// and kept.
class screen_art {
 public:
  // Without the file (or with names the manifest lacks) the screens are simply unknown: pictures then
  // load when first drawn.
  void load(const std::string& path, image_registry& images);

  // The screen a frame shows: the one whose picture is drawn front-most, or -1.
  int screen_of(const draw_list& frame) const;
  // The pictures of a screen and of the screens that may follow it.
  const std::vector<image_id>& wanted(int screen) const { return wanted_[static_cast<std::size_t>(screen)]; }
  // Per image id: whether `screen` or a screen that may follow it draws it.
  const std::vector<bool>& kept(int screen) const { return kept_[static_cast<std::size_t>(screen)]; }

 private:
  std::vector<int> screen_of_key_;  // per image id, the screen it marks, or -1
  std::vector<std::vector<image_id>> wanted_;
  std::vector<std::vector<bool>> kept_;
};

}  // namespace kingdom
