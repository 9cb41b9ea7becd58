/*
 * Turns a string into measured lines in two passes: the first splits and wraps it, the second
 * measures each finished line and sums up the block. Both measure with the same font, so the
 * widths agree with the wrapping.
 */
#include "platform/sdl/text_measure.hpp"

#include <algorithm>

namespace kingdom {

namespace {
// Splits on "#" (the game's line break) and wraps at `wrap` pixels, word by word.
std::vector<std::string> layout_lines(TTF_Font* f, std::string_view text, int wrap) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // The `<=` lets an empty text, or one ending in "#", still give a last empty line: "a#" gives
  // "a" and "". So the result has at least one line.
  while (start <= text.size()) {
    const std::size_t hash = text.find('#', start);
    const std::string_view paragraph =
        text.substr(start, hash == std::string_view::npos ? std::string_view::npos : hash - start);
    std::string line;
    std::size_t at = 0;
    while (at <= paragraph.size()) {
      const std::size_t space = paragraph.find(' ', at);
      const std::string word(
          paragraph.substr(at, space == std::string_view::npos ? std::string_view::npos : space - at));
      const std::string candidate = line.empty() ? word : line + " " + word;
      int w = 0, h = 0;
      TTF_SizeUTF8(f, candidate.c_str(), &w, &h);
      // A word wider than `wrap` on an empty line stays whole and overflows.
      if (wrap > 0 && w > wrap && !line.empty()) {
        lines.push_back(line);
        line = word;
      } else {
        line = candidate;
      }
      if (space == std::string_view::npos) break;
      at = space + 1;
    }
    lines.push_back(line);
    if (hash == std::string_view::npos) break;
    start = hash + 1;
  }
  return lines;
}
}  // namespace

text_block lay_out_text(TTF_Font* f, std::string_view text, int wrap, int line) {
  text_block block;
  block.lines = layout_lines(f, text, wrap);
  block.skip = line > 0 ? line : TTF_FontLineSkip(f);
  for (const std::string& l : block.lines) {
    int w = 0, ignored = 0;
    if (!l.empty()) TTF_SizeUTF8(f, l.c_str(), &w, &ignored);
    block.widths.push_back(w);
    block.width = std::max(block.width, w);
  }
  // The last line counts its font height, not the skip: 3 lines, skip 20, font height 24 give 64.
  block.height = std::max(1, block.skip * static_cast<int>(block.lines.size() - 1) + TTF_FontHeight(f));
  return block;
}

}  // namespace kingdom
