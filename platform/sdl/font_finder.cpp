/*
 * Asks fontconfig for the two bold fonts and keeps a file only when its family is the one asked
 * for. A missing serif is replaced by the sans font, so an error about fonts means that the sans
 * font itself was not found.
 */
#include "platform/sdl/font_finder.hpp"

#include <fontconfig/fontconfig.h>

#include <strings.h>
#include <cstring>

namespace kingdom {

namespace {
// fontconfig always answers with some font; only the family asked for will do.
std::string match(const char* pattern_text, const char* family) {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(pattern_text));
  if (!pattern) return "";
  // Both substitutions have to be applied before matching, because the matcher expects a completed
  // pattern.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* found = FcFontMatch(nullptr, pattern, &result);
  std::string file;
  if (found) {
    FcChar8* got_family = nullptr;
    FcChar8* got_file = nullptr;
    // The strings belong to the found pattern, so the path is copied out before that pattern is
    // destroyed.
    if (FcPatternGetString(found, FC_FAMILY, 0, &got_family) == FcResultMatch &&
        FcPatternGetString(found, FC_FILE, 0, &got_file) == FcResultMatch &&
        strcasecmp(reinterpret_cast<const char*>(got_family), family) == 0)
      file = reinterpret_cast<const char*>(got_file);
    FcPatternDestroy(found);
  }
  FcPatternDestroy(pattern);
  return file;
}
}  // namespace

font_files find_fonts() {
  font_files files;
  if (!FcInit()) {
    files.error = "fontconfig could not start: install the package fontconfig";
    return files;
  }
  files.font0 = match("DejaVu Sans:bold", "DejaVu Sans");
  files.font1 = match("DejaVu Serif:bold", "DejaVu Serif");
  if (files.font1.empty()) files.font1 = match("DejaVu Sans:bold", "DejaVu Sans");
  if (files.font0.empty() || files.font1.empty())
    files.error = "the game's font (DejaVu Sans) is missing: install the package fonts-dejavu-core";
  return files;
}

}  // namespace kingdom
