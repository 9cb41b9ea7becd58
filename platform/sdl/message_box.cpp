#include "platform/sdl/message_box.hpp"

#include <SDL.h>

namespace kingdom {

void show_error_box(const std::string& text) {
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Small Kingdom", text.c_str(), nullptr);
}

}  // namespace kingdom
