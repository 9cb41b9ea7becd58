#pragma once

#include <string>

namespace kingdom {

// The TrueType files of the game's two fonts, found through fontconfig: font0 (numbers) and font1 (texts).
struct font_files {
  std::string font0, font1;
  std::string error;  // one line naming what is missing and how to install it; empty when found
};

font_files find_fonts();

}  // namespace kingdom
