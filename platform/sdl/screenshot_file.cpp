/*
 * Reserves a new file, writes the picture through a stdio stream and reports the path only once
 * the stream has closed without an error. The first failure sets the reason, and later ones do not
 * replace it.
 */
#include "platform/sdl/screenshot_file.hpp"

#include <SDL_image.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/storage/file_error.hpp"
#include "platform/storage/new_file.hpp"

namespace kingdom {

std::string save_screenshot(SDL_Surface* picture, const std::string& folder, std::time_t when,
                            std::string& error) {
  char stem[32];
  std::tm local{};
  localtime_r(&when, &local);
  std::strftime(stem, sizeof stem, "screenshot-%Y%m%d-%H%M%S", &local);
  std::string path;
  const int fd = create_new_file(folder, stem, ".png", path, error);
  if (fd < 0) return "";
  std::FILE* file = ::fdopen(fd, "wb");
  if (!file) {
    error = path + ": " + file_error_text(errno);
    ::close(fd);
    ::unlink(path.c_str());
    return "";
  }
  // SDL_FALSE leaves the stream open when SDL closes its wrapper, so the flush and the close below
  // can still report a full disk.
  SDL_RWops* out = SDL_RWFromFP(file, SDL_FALSE);
  bool ok = out && IMG_SavePNG_RW(picture, out, 1) == 0;
  if (!ok) error = path + ": " + (out ? IMG_GetError() : SDL_GetError());
  if (std::fflush(file) != 0 || std::ferror(file)) {
    if (ok) error = path + ": " + file_error_text(errno);
    ok = false;
  }
  if (std::fclose(file) != 0 && ok) {
    error = path + ": " + file_error_text(errno);
    ok = false;
  }
  if (!ok) {
    ::unlink(path.c_str());
    return "";
  }
  return path;
}

}  // namespace kingdom
