#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/runtime/draw_list.hpp"
#include "platform/runtime/image_registry.hpp"
#include "platform/runtime/view.hpp"
#include "platform/sdl/font_finder.hpp"
#include "platform/sdl/picture_scaling.hpp"
#include "platform/sdl/sheet_loader.hpp"
#include "platform/services/local_adverts.hpp"

namespace kingdom {

// Rasterises a frame's draw list with an SDL renderer: the window's, or a software one for screenshots.
// Image sheets become textures when first wanted, decoded on a worker thread (`background_decoding`) or
// at once; texts are rendered once and kept while they are drawn. With `prepared_pictures` (a software
// renderer drawing every frame) a picture drawn scaled or mirrored is drawn from a copy made once at the
// size it is drawn, as SDL's software scaling makes and frees two scratch surfaces on every draw.
class sdl_painter {
 public:
  // Drawn from copies, a sheet this large (the map ground, the backgrounds, the units at 2x) is decoded
  // where its copies need it, a block or a band of a frame at a time, and never whole.
  static constexpr std::size_t in_blocks_bytes = std::size_t{256} << 10;

  sdl_painter(SDL_Renderer* renderer, const image_registry& images, std::string asset_folder,
              font_files fonts, int art_density, bool background_decoding, bool prepared_pictures = false,
              std::size_t blocks_from_bytes = in_blocks_bytes);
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
  // Where the display lies in the target: its pixel (x, y) is painted at (left + x * scale, top + y *
  // scale), each picture at its size there, so that a window resized without a GPU shows the display whole
  // with no scaling of the whole frame. One to one at the origin until told.
  void set_output(double scale, double left, double top) { output_ = {left, top, scale}; }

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
    // With prepared pictures: when the sheet last served a draw or a copy, and whether its texture went
    // while copies of its frames may still be drawn (it is decoded again if one more is needed).
    std::uint64_t source_used_ms = 0;
    bool retired = false;
    // A large sheet drawn from copies has no texture: it is decoded a block at a time, straight into the
    // copies drawn 1:1, else a band of 256 rows of a frame at a time into memory of the sheet's size, frame
    // after frame, that the system fills only where a band lands.
    std::unique_ptr<sheet_reader> reader;
    std::unique_ptr<std::uint8_t[]> block_pixels;
    std::vector<bool> decoded_bands;  // frame after frame, each band of 256 rows
    struct frame_note {
      std::uint64_t painted = 0;   // the paint that last drew the frame prepared
      int w = 0, h = 0, flip = 0;  // at that size
      int uniform = -1;            // 1: every pixel the same colour; 0: not; -1: not known yet
      SDL_Color colour{};
    };
    std::vector<frame_note> frames;
  };

  // A tile (256 x 256 pixels of the window) of a frame of a picture at the size and mirroring it is drawn.
  struct prepared_key {
    image_id id;
    int frame, w, h, flip, tile_x, tile_y;
    bool operator==(const prepared_key& o) const {
      return id == o.id && frame == o.frame && w == o.w && h == o.h && flip == o.flip && tile_x == o.tile_x &&
             tile_y == o.tile_y;
    }
  };
  struct prepared_hash {
    std::size_t operator()(const prepared_key& k) const;
  };
  struct prepared_tile {
    SDL_Texture* texture = nullptr;
    std::uint64_t painted = 0;  // the paint that last drew it
    std::uint64_t last_used_ms = 0;
  };

  sheet_slot& slot(image_id id);
  // Whether the sheet is decoded in blocks, where its copies need it.
  bool in_blocks(image_id id) const;
  // A texture of the whole of a sheet decoded in blocks, for a draw that cannot use copies (turned).
  SDL_Texture* whole_texture(sheet_slot& s);
  // Decodes the bands of frame `frame` that the part `part` of it drawn at `at` is made from; false (and
  // the sheet named damaged) when one cannot be.
  bool decode_bands_for(sheet_slot& s, const pixel_block& source, int frame, const SDL_Rect& at, int flip,
                        const SDL_Rect& part);
  void ask(image_id id, bool urgent);
  // The texture of an image, waiting for its decoding if it has none yet.
  SDL_Texture* texture_for(image_id id, int& density);
  TTF_Font* font_at(font face, int pixels, int ring);
  const text_entry* text_texture(font face, int pixels, int wrap_pixels, int line_pixels, int ring_pixels,
                                 halign h, std::string_view text);
  void draw_text_block(font face, double x, double y, std::string_view text, const text_style& style,
                       double k, double ox, double oy, const view_state& view);
  void paint_adverts(const local_adverts& adverts, double display_w, double display_h);
  // From display pixels to the target's.
  SDL_FRect on_output(double x, double y, double w, double h) const;
  void sweep_texts();
  // Draws frame `frame` of a picture scaled to `at` (and mirrored) from copies made once at that size, the
  // tiles that `visible` shows; true when drawn.
  bool draw_prepared(image_id id, int density, int frame, const SDL_Rect& at, int flip,
                     const SDL_Rect& visible, SDL_Color tint, Uint8 alpha);
  // Lets go of copies no longer drawn: those of a frame drawn at another size in this paint, and after a
  // whole paint every one it did not draw, as none of those shows.
  void sweep_prepared(bool whole_paint);
  // Lets go of the sheets of prepared pictures that served no draw or copy for a while.
  void retire_sources(std::uint64_t now);

  SDL_Renderer* renderer_;
  const image_registry& images_;
  std::string asset_folder_;
  font_files fonts_;
  display_insets safe_;
  port_fit output_;  // the display in the target: offset and scale
  int art_density_;
  sheet_loader loader_;
  std::vector<sheet_slot> slots_;
  std::vector<sheet_loader::decoded> decoded_;  // reused between calls
  int asked_ = 0, ready_ = 0;                   // since the last time all were ready
  std::uint64_t paint_ms_ = 0;
  std::string damaged_art_;
  std::map<std::tuple<int, int, int>, TTF_Font*> open_fonts_;  // face, size, outline
  std::unordered_map<std::uint64_t, text_entry> texts_;
  bool prepared_pictures_;
  std::size_t blocks_from_bytes_;
  std::unordered_map<prepared_key, prepared_tile, prepared_hash> prepared_;
  std::vector<std::uint8_t> tile_pixels_;  // reused for each tile made
  std::uint64_t frame_ = 0;
};

}  // namespace kingdom
