#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/runtime/draw_list.hpp"
#include "platform/runtime/image_registry.hpp"
#include "platform/runtime/view.hpp"
#include "platform/sdl/font_finder.hpp"
#include "platform/services/local_adverts.hpp"

namespace kingdom {

// Rasterises a frame's draw list with an SDL renderer: the window's, or a software one for screenshots.
// Image sheets become textures once; texts are rendered once and kept while they are drawn.
class sdl_painter {
 public:
  sdl_painter(SDL_Renderer* renderer, const image_registry& images, std::string asset_folder,
              font_files fonts);
  ~sdl_painter();
  sdl_painter(const sdl_painter&) = delete;
  sdl_painter& operator=(const sdl_painter&) = delete;

  // Loads every image of the manifest now, so that no frame waits for a file.
  void preload();
  void paint(const draw_list& frame, const view_state& view, double display_w, double display_h,
             const local_adverts* adverts);

 private:
  struct text_entry {
    std::string text;
    SDL_Texture* texture = nullptr;
    SDL_Texture* outline = nullptr;  // the ring round the letters, when the text has one
    int w = 0, h = 0;                // with the padding
    int pad = 0;                     // the outline's width on every side
    std::uint64_t last_used = 0;

    void release();
  };

  SDL_Texture* texture_for(image_id id);
  TTF_Font* font_at(font face, int pixels, int ring);
  const text_entry* text_texture(font face, int pixels, int wrap_pixels, int line_pixels, int ring_pixels,
                                 halign h, std::string_view text);
  void draw_text_block(font face, double x, double y, std::string_view text, const text_style& style,
                       double k, double ox, double oy, const view_state& view);
  void paint_adverts(const local_adverts& adverts, double display_w, double display_h);
  void sweep_texts();

  SDL_Renderer* renderer_;
  const image_registry& images_;
  std::string asset_folder_;
  font_files fonts_;
  std::vector<SDL_Texture*> textures_;
  std::vector<bool> tried_;
  std::map<std::tuple<int, int, int>, TTF_Font*> open_fonts_;  // face, size, outline
  std::unordered_map<std::uint64_t, text_entry> texts_;
  std::uint64_t frame_ = 0;
};

}  // namespace kingdom
