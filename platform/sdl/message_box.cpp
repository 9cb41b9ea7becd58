#include "platform/sdl/message_box.hpp"

#include <SDL.h>

namespace kingdom {

void show_error_box(const std::string& text) {
  // On Linux without a display there is nowhere to show it, and the helper SDL may start for the box
  // would only add its own complaint to the line already written.
  if (std::string(SDL_GetPlatform()) == "Linux" && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY"))
    return;
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Small Kingdom", text.c_str(), nullptr);
}

}  // namespace kingdom
