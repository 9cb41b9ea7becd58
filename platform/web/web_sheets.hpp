#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/draw_list.hpp"
#include "platform/runtime/image_registry.hpp"
#include "platform/storage/screen_art.hpp"

namespace kingdom {

// The image sheets as the page's textures, kept to what a phone can hold. A sheet is asked for when a
// frame first draws it (the page decodes it and uploads it in slices); the sheets of the screen on show
// and of the screens that may follow it (assets/screens.tsv) are fetched ahead as bytes; a sheet that no
// near screen draws is let go once unused for a while, and when the textures would pass their budget the
// least lately drawn go first.
class web_sheets {
 public:
  // Room for the sheets, below the 48 MiB a phone may give the page's textures: the texts and a sheet
  // on its way take the rest.
  static constexpr std::size_t budget_bytes = std::size_t{40} << 20;

  explicit web_sheets(const image_registry& images);
  void load_screens(const std::string& path, image_registry& images) { screens_.load(path, images); }

  // The page texture of a picture drawn now, or 0: while it is on its way (asked for at once, and then
  // `on_its_way`), or when it could not be had.
  int texture_for(image_id id, bool* on_its_way);
  // Whether the picture was asked for and could not be had (missing, or refused as damaged).
  bool could_not_load(image_id id);
  // Whether every picture the frame draws is there; asks for the missing ones and counts them drawn.
  bool all_there(const draw_list& frame);
  // The page has made a sheet into a texture of `bytes` (texture 0: it could not).
  void ready(int id, int texture, std::size_t bytes);
  // Once a frame is shown: fetches ahead for the screen it shows, and lets go of what no near screen
  // has drawn for a while.
  void after_frame(const draw_list& shown);

  std::size_t bytes() const { return bytes_; }

 private:
  struct slot {
    enum class state { none, asked, ready, failed } now = state::none;
    int texture = 0;
    std::size_t bytes = 0;  // while asked, what it will take
    std::uint64_t last_drawn = 0;
  };

  slot& slot_of(image_id id);
  void ask(image_id id);
  std::size_t expected_bytes(image_id id) const;
  void release(slot& s);
  // Lets go of the least lately drawn sheets not drawn this tick until `more` bytes fit the budget.
  void make_room(std::size_t more);

  const image_registry& images_;
  screen_art screens_;
  std::vector<slot> slots_;
  std::size_t bytes_ = 0;   // ready and asked
  std::uint64_t tick_ = 1;  // frames shown
  int screen_ = -2;
};

}  // namespace kingdom
