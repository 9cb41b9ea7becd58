#pragma once

#include <SDL_ttf.h>

#include <string>
#include <string_view>
#include <vector>

namespace kingdom {

// A text laid out as a window renders it: split on "#" (the game's line break) and wrapped at `wrap`
// pixels word by word (-1: no wrap), each line `skip` pixels below the last (`line`, or the font's own
// when that is -1). The block is `width` x `height` pixels, without an outline's padding.
struct text_block {
  std::vector<std::string> lines;
  std::vector<int> widths;
  int skip = 0, width = 1, height = 1;
};
text_block lay_out_text(TTF_Font* f, std::string_view text, int wrap, int line);

}  // namespace kingdom
