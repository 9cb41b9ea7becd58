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
#include "platform/sdl/sheet_loader.hpp"
#include "platform/services/local_adverts.hpp"

namespace kingdom {

// Rasterises a frame's draw list with an SDL renderer: the window's, or a software one for screenshots.
// Image sheets become textures when first wanted, decoded on a worker thread (`background_decoding`) or
// at once; texts are rendered once and kept while they are drawn.
class sdl_painter {
 public:
  sdl_painter(SDL_Renderer* renderer, const image_registry& images, std::string asset_folder,
              font_files fonts, int art_density, bool background_decoding);
  ~sdl_painter();
  sdl_painter(const sdl_painter&) = delete;
  sdl_painter& operator=(const sdl_painter&) = delete;

  // Asks for every picture of `frame` that has no texture yet; true when all of them have one.
  bool has_art_for(const draw_list& frame);
  // Asks for a picture ahead of need.
  void prefetch(image_id id);
  // Makes textures of what the decoder has finished, first waiting up to `wait_ms` for something.
  void take_decoded(int wait_ms);
  // The share of the pictures asked for that have their texture.
  double loaded_share() const;
  // "" while every picture decoded is sound; else the one line that names the first damaged sheet.
  const std::string& damaged_art() const { return damaged_art_; }
  // Lets go of textures not drawn for `idle_ms`, except those `keep` marks.
  void release_unused(std::int64_t idle_ms, const std::vector<bool>& keep);
  // Paints the frame; with `only`, just that rectangle of the target (the rest keeps the last frame).
  void paint(const draw_list& frame, const view_state& view, double display_w, double display_h,
             const local_adverts* adverts, const SDL_Rect* only = nullptr);
  // The display's notch and rounded corners, which a port smaller than the display keeps clear of.
  void set_safe_insets(const display_insets& safe) { safe_ = safe; }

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

  struct sheet_slot {
    enum class state { none, asked, ready, failed };
    state now = state::none;
    SDL_Texture* texture = nullptr;
    int density = 1;
    std::uint64_t last_used_ms = 0;
  };

  sheet_slot& slot(image_id id);
  void ask(image_id id, bool urgent);
  // The texture of an image, waiting for its decoding if it has none yet.
  SDL_Texture* texture_for(image_id id, int& density);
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
  display_insets safe_;
  int art_density_;
  sheet_loader loader_;
  std::vector<sheet_slot> slots_;
  std::vector<sheet_loader::decoded> decoded_;  // reused between calls
  int asked_ = 0, ready_ = 0;                   // since the last time all were ready
  std::uint64_t paint_ms_ = 0;
  std::string damaged_art_;
  std::map<std::tuple<int, int, int>, TTF_Font*> open_fonts_;  // face, size, outline
  std::unordered_map<std::uint64_t, text_entry> texts_;
  std::uint64_t frame_ = 0;
};

}  // namespace kingdom
