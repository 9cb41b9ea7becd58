// Turns a rasterised PNG sheet into the game's built sheet format:
//   kingdom_sheet_pack IN.png OUT.sheet
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <string>

#include "platform/storage/sheet_file.hpp"

// Exits with 2 for a wrong argument count and 1 when reading, converting or writing fails, so a
// calling script can tell misuse from a bad file.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: kingdom_sheet_pack IN.png OUT.sheet\n");
    return 2;
  }
  SDL_Surface* loaded = IMG_Load(argv[1]);
  if (!loaded) {
    std::fprintf(stderr, "kingdom_sheet_pack: cannot read %s: %s\n", argv[1], IMG_GetError());
    return 1;
  }
  // A PNG may load as paletted or without alpha. RGBA32 gives four bytes per pixel in the order R,
  // G, B, A on either endianness, which the size and copies below rely on.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    std::fprintf(stderr, "kingdom_sheet_pack: cannot convert %s: %s\n", argv[1], SDL_GetError());
    return 1;
  }
  // The rows, without the surface's padding.
  std::string rows(static_cast<std::size_t>(rgba->w) * rgba->h * 4, '\0');
  // Source rows lie `pitch` bytes apart, packed rows w * 4: at width 3, row 2 lands at byte 24
  // whatever the pitch.
  for (int y = 0; y < rgba->h; ++y)
    SDL_memcpy(&rows[static_cast<std::size_t>(y) * rgba->w * 4],
               static_cast<const char*>(rgba->pixels) + y * rgba->pitch,
               static_cast<std::size_t>(rgba->w) * 4);
  std::string error;
  const bool ok = kingdom::write_sheet(argv[2], reinterpret_cast<const std::uint8_t*>(rows.data()),
                                       static_cast<std::uint32_t>(rgba->w),
                                       static_cast<std::uint32_t>(rgba->h), 9, error);
  SDL_FreeSurface(rgba);
  if (!ok) {
    std::fprintf(stderr, "kingdom_sheet_pack: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
