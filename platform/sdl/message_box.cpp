#include "platform/sdl/message_box.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "platform/sdl/font_finder.hpp"

namespace kingdom {

namespace {

// The box as a window of the game's own, drawn with its font: for where SDL's box cannot show, as on a
// display whose X server has none of the core fonts that SDL's X11 box draws with, and no zenity. Waits
// until the player closes it, presses OK, Enter or Escape. False when it could not be shown.
bool show_box_in_window(const std::string& text) {
  const font_files fonts = find_fonts();
  if (!fonts.error.empty() || TTF_Init() != 0) return false;
  bool shown = false;
  constexpr int margin = 24, wrap = 480, button_w = 96, button_h = 36;
  const SDL_Color ink{0x2b, 0x21, 0x18, 255};
  TTF_Font* font = TTF_OpenFont(fonts.font1.c_str(), 17);
  SDL_Surface* words = font ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), ink, wrap) : nullptr;
  SDL_Surface* ok = font ? TTF_RenderUTF8_Blended(font, "OK", ink) : nullptr;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  if (words && ok) {
    const int w = std::max(words->w, 240) + 2 * margin, h = words->h + 3 * margin + button_h;
    window = SDL_CreateWindow("Small Kingdom", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, 0);
    if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  SDL_Texture* words_t = renderer ? SDL_CreateTextureFromSurface(renderer, words) : nullptr;
  SDL_Texture* ok_t = renderer ? SDL_CreateTextureFromSurface(renderer, ok) : nullptr;
  if (words_t && ok_t) {
    shown = true;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    const SDL_Rect button{(w - button_w) / 2, h - margin - button_h, button_w, button_h};
    const SDL_Rect words_at{margin, margin, words->w, words->h};
    const SDL_Rect ok_at{button.x + (button_w - ok->w) / 2, button.y + (button_h - ok->h) / 2, ok->w, ok->h};
    for (bool open = true; open;) {
      SDL_SetRenderDrawColor(renderer, 0xef, 0xe3, 0xc2, 255);
      SDL_RenderClear(renderer);
      SDL_RenderCopy(renderer, words_t, nullptr, &words_at);
      SDL_SetRenderDrawColor(renderer, 0xe2, 0xb3, 0x3c, 255);
      SDL_RenderFillRect(renderer, &button);
      SDL_SetRenderDrawColor(renderer, ink.r, ink.g, ink.b, 255);
      SDL_RenderDrawRect(renderer, &button);
      SDL_RenderCopy(renderer, ok_t, nullptr, &ok_at);
      SDL_RenderPresent(renderer);
      SDL_Event e;
      if (!SDL_WaitEvent(&e)) break;
      const SDL_Keycode key = e.type == SDL_KEYDOWN ? e.key.keysym.sym : SDLK_UNKNOWN;
      const SDL_Point at{e.button.x, e.button.y};
      if (e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) ||
          key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_ESCAPE ||
          (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT &&
           SDL_PointInRect(&at, &button)))
        open = false;
    }
  }
  if (ok_t) SDL_DestroyTexture(ok_t);
  if (words_t) SDL_DestroyTexture(words_t);
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  if (ok) SDL_FreeSurface(ok);
  if (words) SDL_FreeSurface(words);
  if (font) TTF_CloseFont(font);
  TTF_Quit();
  return shown;
}

}  // namespace

void show_error_box(const std::string& text) {
  // On Linux without a display there is nowhere to show it, and the helper SDL may start for the box
  // would only add its own complaint to the line already written.
  if (std::string(SDL_GetPlatform()) == "Linux" && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY"))
    return;
  // With its video started SDL knows the display, and its box can be drawn on it (on X11 by SDL itself)
  // where the helper it tries first, zenity, is missing; where that box cannot show either, the game's own
  // window does.
  const bool started_here = SDL_WasInit(SDL_INIT_VIDEO) == 0;
  const bool video = !started_here || SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Small Kingdom", text.c_str(), nullptr) != 0 && video)
    show_box_in_window(text);
  if (started_here && video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace kingdom
