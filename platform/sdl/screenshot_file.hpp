#pragma once

#include <SDL.h>

#include <ctime>
#include <string>

namespace kingdom {

// Writes `picture` as a PNG file of its own in `folder`, named after the local time `when`
// ("screenshot-20260102-030405.png", then "-2" and on within one second). Whatever lies in the folder
// under that name is left alone. Returns the file's path, or "" with the reason in `error`; a file that
// could not be written whole is removed.
std::string save_screenshot(SDL_Surface* picture, const std::string& folder, std::time_t when,
                            std::string& error);

}  // namespace kingdom
