/*
 * Paints a draw list through an SDL renderer, keeping picture sheets, scaled copies, fonts and
 * rendered texts between frames. A sheet normally goes from `ask` through the loader to
 * `take_decoded`, which readies its texture. With prepared pictures on, scaled or mirrored images
 * are drawn from cached tiles, and large sheets are opened at once and decoded in blocks when a
 * tile needs them. `paint` stamps what it draws with a frame number and a time, which the sweeps
 * use to find what is no longer drawn. Calling `has_art_for` and `take_decoded` until the sheets
 * are in spares `paint` from waiting for them.
 */
#include "platform/sdl/sdl_painter.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "platform/runtime/text_layout.hpp"
#include "platform/runtime/view_culling.hpp"
#include "platform/sdl/picture_scaling.hpp"
#include "platform/sdl/text_measure.hpp"
#include "platform/storage/sheet_check.hpp"

namespace kingdom {

sdl_painter::sdl_painter(SDL_Renderer* renderer, const image_registry& images, std::string asset_folder,
                         font_files fonts, int art_density, bool background_decoding, bool prepared_pictures,
                         std::size_t blocks_from_bytes)
    : renderer_(renderer),
      images_(images),
      asset_folder_(std::move(asset_folder)),
      fonts_(std::move(fonts)),
      art_density_(art_density),
      loader_(background_decoding),
      prepared_pictures_(prepared_pictures),
      blocks_from_bytes_(blocks_from_bytes) {
  if (!TTF_WasInit()) TTF_Init();
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// The renderer must still exist here: SDL frees a renderer's textures along with it, and these
// calls would then touch freed ones.
sdl_painter::~sdl_painter() {
  // No sheet is decoded into a texture once it is gone.
  loader_.stop();
  for (auto& [key, p] : prepared_) SDL_DestroyTexture(p.texture);
  for (sheet_slot& s : slots_)
    if (s.texture) SDL_DestroyTexture(s.texture);
  for (auto& [key, entry] : texts_) entry.release();
  for (auto& [key, f] : open_fonts_) TTF_CloseFont(f);
}

// Grows to the registry's full size at once, because growth moves the slots and breaks references
// that callers hold, such as `s` in draw_prepared while texture_for takes in other sheets.
sdl_painter::sheet_slot& sdl_painter::slot(image_id id) {
  const auto index = static_cast<std::size_t>(id);
  if (index >= slots_.size()) slots_.resize(std::max(images_.size(), index + 1));
  return slots_[index];
}

// Counts the whole sheet, all its frames, at 4 bytes a pixel: 2048 x 1024 makes 8,388,608 bytes. A
// sheet exactly at the limit is already in blocks.
bool sdl_painter::in_blocks(image_id id) const {
  if (!prepared_pictures_) return false;
  const sheet_extent e = sheet_extent_of(images_.info(id), art_density_);
  return static_cast<std::size_t>(e.w) * e.h * 4 >= blocks_from_bytes_;
}

// Acts only on a slot in state `none`, so asking twice costs nothing. A sheet in blocks leaves
// here ready or failed; any other leaves as `asked` and stays so until take_decoded sees its
// result.
void sdl_painter::ask(image_id id, bool urgent) {
  if (id < 0 || !images_.from_manifest(id)) return;
  sheet_slot& s = slot(id);
  if (s.now != sheet_slot::state::none) return;
  const image_info& info = images_.info(id);
  if (in_blocks(id)) {
    // Opened at once: its checksum is tested over the whole file, and nothing is decoded yet.
    auto reader = std::make_unique<sheet_reader>();
    std::string error;
    const std::string path = sheet_path(asset_folder_, info, art_density_);
    const sheet_extent e = sheet_extent_of(info, art_density_);
    if (reader->open(path, error) && (reader->header().width != e.w || reader->header().height != e.h))
      error = path + " is not the size of the manifest";
    if (error.empty()) {
      s.reader = std::move(reader);
      s.now = sheet_slot::state::ready;
    } else {
      s.now = sheet_slot::state::failed;
      // Only the first damage met is kept, here and wherever else `damaged_art_` is set.
      if (damaged_art_.empty()) damaged_art_ = damaged_assets_line(error);
    }
    s.density = sheet_density(info, art_density_);
    s.last_used_ms = s.source_used_ms = SDL_GetTicks64();
    s.retired = false;
    return;
  }
  s.now = sheet_slot::state::asked;
  // Sheets in blocks have returned above, so loaded_share counts only what the loader decodes.
  ++asked_;
  sheet_destination into;
  if (prepared_pictures_) {
    // Drawing in software, the sheet is decoded straight into its texture's pixels: a large one (the map
    // ground, 20 MiB) is never held twice, once decoded and once as the texture.
    const sheet_extent e = sheet_extent_of(info, art_density_);
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                       static_cast<int>(e.w), static_cast<int>(e.h));
    void* pixels = nullptr;
    int pitch = 0;
    if (t && SDL_LockTexture(t, nullptr, &pixels, &pitch) == 0) {
      // The loader is given a start and a byte count but no row length, so the rows must follow
      // each other without gaps. With a padded pitch the texture is dropped, `into` stays empty,
      // and take_decoded makes a texture from the loader's own pixels instead.
      if (static_cast<std::uint32_t>(pitch) == e.w * 4) {
        // The texture stays locked from here until take_decoded unlocks it, as the loader writes
        // into its pixels in between.
        s.texture = t;
        into = {static_cast<std::uint8_t*>(pixels), static_cast<std::size_t>(pitch) * e.h};
      } else {
        SDL_UnlockTexture(t);
      }
    }
    if (t && !s.texture) SDL_DestroyTexture(t);
  }
  loader_.request(id, sheet_path(asset_folder_, info, art_density_), urgent, into);
}

void sdl_painter::prefetch(image_id id) {
  ask(id, false);
}

// Asks for every missing sheet in one pass rather than stopping at the first, so that the loader
// has them all queued. False means at least one is still being decoded, and take_decoded has to
// run before that can change. A failed sheet does not hold the frame back.
bool sdl_painter::has_art_for(const draw_list& frame) {
  bool all = true;
  const std::uint64_t now = SDL_GetTicks64();
  for (const draw_command& c : frame.commands()) {
    if (c.what != draw_command::type::image && c.what != draw_command::type::stretched) continue;
    if (c.image < 0 || !images_.from_manifest(c.image)) continue;
    sheet_slot& s = slot(c.image);
    // A retired sheet's copies are drawn as they are; a copy still missing decodes it again.
    if (s.now == sheet_slot::state::none && !s.retired) ask(c.image, true);
    if (s.now == sheet_slot::state::asked) all = false;
    // A still screen is not painted again, but its pictures are in use.
    s.last_used_ms = now;
  }
  return all;
}

// Textures are finished here and not in the loader, since an SDL renderer is to be used from one
// thread. With `wait_ms` at 0 it only collects what is already done.
void sdl_painter::take_decoded(int wait_ms) {
  if (wait_ms > 0) loader_.wait_finished(wait_ms);
  decoded_.clear();
  loader_.take_finished(decoded_);
  for (sheet_loader::decoded& d : decoded_) {
    sheet_slot& s = slot(d.id);
    if (s.now != sheet_slot::state::asked) continue;
    // Failures count too, or one damaged sheet would keep loaded_share below 1.
    ++ready_;
    SDL_Texture* t = nullptr;
    if (s.texture) {
      // Decoded into the texture asked with it.
      t = s.texture;
      // Unlocking hands the written pixels to the renderer, so it has to come before the texture
      // is drawn.
      SDL_UnlockTexture(t);
      if (d.error.empty()) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      } else {
        SDL_DestroyTexture(t);
        t = nullptr;
      }
    } else if (d.error.empty()) {
      // A sheet whose pictures are prepared at their drawn sizes is read back to prepare them.
      t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                            prepared_pictures_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                            static_cast<int>(d.header.width), static_cast<int>(d.header.height));
      if (t && SDL_UpdateTexture(t, nullptr, d.pixels.data(), static_cast<int>(d.header.width) * 4) != 0) {
        SDL_DestroyTexture(t);
        t = nullptr;
      }
      if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    }
    if (!d.error.empty() && damaged_art_.empty()) {
      // Start-up reads the headers only: a body found damaged now stops the game as a missing sheet does.
      damaged_art_ = damaged_assets_line(d.error);
    } else if (!t && d.error.empty()) {
      // A texture the renderer cannot make is drawn as nothing, and said once.
      std::fprintf(stderr, "kingdom: no texture for %s: %s\n", images_.info(d.id).name.c_str(),
                   SDL_GetError());
    }
    s.texture = t;
    s.density = sheet_density(images_.info(d.id), art_density_);
    s.now = t ? sheet_slot::state::ready : sheet_slot::state::failed;
    s.last_used_ms = s.source_used_ms = SDL_GetTicks64();
    s.retired = false;
  }
  decoded_.clear();
  // Once every sheet asked for has arrived both counts start again, so the next batch is measured
  // from zero and not on top of this one.
  if (ready_ >= asked_) asked_ = ready_ = 0;
}

// Three sheets in out of four asked give 0.75. With nothing outstanding the share is 1, which also
// avoids a division by zero.
double sdl_painter::loaded_share() const {
  return asked_ > 0 ? static_cast<double>(ready_) / asked_ : 1.0;
}

// `keep` is indexed by image id, and an id past its end is not kept. It guards only against the
// loop below: retire_sources runs first and does not look at it.
void sdl_painter::release_unused(std::int64_t idle_ms, const std::vector<bool>& keep) {
  const std::uint64_t now = SDL_GetTicks64();
  if (prepared_pictures_) retire_sources(now);
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    sheet_slot& s = slots_[i];
    if (s.now != sheet_slot::state::ready || (i < keep.size() && keep[i])) continue;
    if (now - s.last_used_ms < static_cast<std::uint64_t>(idle_ms)) continue;
    if (s.texture) SDL_DestroyTexture(s.texture);
    // This forgets the frame notes as well, so a later draw tests the frames for a single colour
    // again. Tiles already made are left to sweep_prepared, which accepts a slot without notes.
    s = sheet_slot{};
  }
}

// Waits for a sheet still being decoded, taking in whatever else finishes meanwhile, so a frame
// painted before its art is in stalls here. Returns null for a failed sheet or an id outside the
// manifest.
SDL_Texture* sdl_painter::texture_for(image_id id, int& density) {
  if (id < 0 || !images_.from_manifest(id)) return nullptr;
  sheet_slot& s = slot(id);
  if (s.now == sheet_slot::state::none) ask(id, true);
  while (s.now == sheet_slot::state::asked) take_decoded(5);
  // A sheet in blocks has no texture until somebody needs all of it; the result is kept in the
  // slot for later calls.
  if (s.reader && !s.texture) s.texture = whole_texture(s);
  s.last_used_ms = paint_ms_;
  density = s.density;
  return s.texture;
}

// Each step multiplies before mixing in the next field, so that order matters and a 64 x 32 copy
// does not simply hash like a 32 x 64 one. The last line folds high bits into the low ones.
std::size_t sdl_painter::prepared_hash::operator()(const prepared_key& k) const {
  std::uint64_t h = static_cast<std::uint64_t>(k.id);
  for (const int v : {k.frame, k.w, k.h, k.flip, k.tile_x, k.tile_y})
    h = h * 0x100000001b3ULL ^ static_cast<std::uint32_t>(v);
  return static_cast<std::size_t>(h ^ (h >> 29));
}

namespace {
// Copies are made in squares of this side, so a large picture costs only the squares in sight. A
// picture 600 pixels wide has columns of 256, 256 and 88.
constexpr int tile_size = 256;
}  // namespace

// Draws one frame at the whole-pixel box `at` from tiles cached for exactly that size and flip,
// making those that are missing. Returns false only when the sheet cannot be read for the colour
// test, and the caller then draws from the texture; a picture wholly out of sight counts as done.
bool sdl_painter::draw_prepared(image_id id, int density, int frame, const SDL_Rect& at, int flip,
                                const SDL_Rect& visible, SDL_Color tint, Uint8 alpha) {
  SDL_Rect shown{};
  if (!SDL_IntersectRect(&at, &visible, &shown)) return true;
  sheet_slot& s = slot(id);
  const image_info& info = images_.info(id);
  if (s.frames.empty()) s.frames.resize(static_cast<std::size_t>(info.frames));
  sheet_slot::frame_note& note = s.frames[static_cast<std::size_t>(frame)];
  // sweep_prepared compares tiles with this note to find the ones made for a size or flip the
  // frame no longer has.
  note.painted = frame_;
  note.w = at.w;
  note.h = at.h;
  note.flip = flip;
  // The sheet's pixels of the frame, read only when a tile has to be made.
  const int fw = info.width * density, fh = info.height * density;
  void* locked = nullptr;
  SDL_Texture* sheet = nullptr;
  pixel_block source;
  const bool blocks = in_blocks(id);
  // Drawn 1:1 on the blocks' grid, each copy is a block of the sheet, decoded straight into it.
  const bool block_copies = blocks && at.w == fw && at.h == fh && flip == 0 &&
                            (info.frames == 1 || fw % sheet_block == 0) && tile_size == sheet_block;
  // Retiring drops the reader, so it may have to be opened again here. A null reader after that
  // means the sheet failed.
  auto open_blocks = [&]() {
    if (s.now == sheet_slot::state::none) ask(id, true);
    if (s.reader) s.source_used_ms = paint_ms_;
    return s.reader != nullptr;
  };
  // Sets `source` on the first call and does nothing on later ones, so a paint that finds all its
  // tiles cached never touches the sheet. For a sheet with a texture the lock is held until the
  // end of the method.
  auto read_source = [&]() {
    if (locked || source.pixels) return true;
    if (blocks) {
      if (!open_blocks()) return false;
      const sheet_header& h = s.reader->header();
      if (!s.block_pixels) {
        // Frame after frame, each whole: not cleared, as the system gives a page of it only where a band
        // of a frame is decoded.
        s.block_pixels.reset(new std::uint8_t[static_cast<std::size_t>(h.width) * h.height * 4]);
        s.decoded_bands.assign(static_cast<std::size_t>(info.frames * sheet_blocks_down(h)), false);
      }
      // Frames are stacked here one after another, unlike in the sheet, where they lie side by
      // side. Frame 2 of 100 x 50 pixels therefore starts 2 * 100 * 50 * 4 = 40,000 bytes in.
      source = {s.block_pixels.get() + static_cast<std::size_t>(frame) * fw * fh * 4, fw, fh, fw * 4};
      return true;
    }
    int d = density;
    sheet = texture_for(id, d);
    int pitch = 0;
    if (!sheet || d != density || SDL_LockTexture(sheet, nullptr, &locked, &pitch) != 0) return false;
    s.source_used_ms = paint_ms_;
    // Side by side in the sheet, a frame starts `frame * fw` pixels along the first row and keeps
    // the pitch of the whole sheet.
    source = {static_cast<std::uint8_t*>(locked) + static_cast<std::size_t>(frame) * fw * 4, fw, fh, pitch};
    return true;
  };
  // A sheet decoded in blocks is a picture, never a veil: it is not read whole to tell.
  if (note.uniform < 0 && blocks) note.uniform = 0;
  // A negative value means not tested yet. The answer stays in the note when the source is
  // retired, so a veil can go on being filled without its sheet.
  if (note.uniform < 0) {
    if (!read_source()) return false;
    // A frame of one colour (a veil, a band) is filled: no copy as large as the screen.
    note.uniform = one_colour(source) ? 1 : 0;
    note.colour = SDL_Color{source.pixels[0], source.pixels[1], source.pixels[2], source.pixels[3]};
  }
  if (note.uniform == 1) {
    // Tint and alpha scale the frame's own colour: a red of 200 under a tint of 128 gives 200 *
    // 128 / 255 = 100.
    SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(note.colour.r * tint.r / 255),
                           static_cast<Uint8>(note.colour.g * tint.g / 255),
                           static_cast<Uint8>(note.colour.b * tint.b / 255),
                           static_cast<Uint8>(note.colour.a * alpha / 255));
    SDL_RenderFillRect(renderer_, &shown);
  } else {
    // `shown` lies inside `at`, so these differences are never negative. A picture at x = -300
    // that fills a display 640 wide needs columns 300 / 256 = 1 to 939 / 256 = 3.
    const int first_x = (shown.x - at.x) / tile_size, last_x = (shown.x + shown.w - 1 - at.x) / tile_size;
    const int first_y = (shown.y - at.y) / tile_size, last_y = (shown.y + shown.h - 1 - at.y) / tile_size;
    for (int ty = first_y; ty <= last_y; ++ty) {
      for (int tx = first_x; tx <= last_x; ++tx) {
        const prepared_key key{id, frame, at.w, at.h, flip, tx, ty};
        auto found = prepared_.find(key);
        const SDL_Rect part{tx * tile_size, ty * tile_size, std::min(tile_size, at.w - tx * tile_size),
                            std::min(tile_size, at.h - ty * tile_size)};
        if (found == prepared_.end()) {
          if (block_copies) {
            if (!open_blocks()) break;
            std::string error;
            // The frame's first block column comes from its place in the sheet: frame 3 of a sheet
            // with frames two blocks wide starts at column 6.
            if (!s.reader->decode_block_rows(frame * fw / sheet_block + tx, ty, tile_pixels_, error)) {
              if (damaged_art_.empty()) damaged_art_ = damaged_assets_line(error);
              break;
            }
          } else {
            if (!read_source()) break;
            if (blocks && !decode_bands_for(s, source, frame, at, flip, part)) break;
            tile_pixels_.resize(static_cast<std::size_t>(part.w) * part.h * 4);
            scale_part(source, at.w, at.h, (flip & SDL_FLIP_HORIZONTAL) != 0, (flip & SDL_FLIP_VERTICAL) != 0,
                       part.x, part.y, pixel_block{tile_pixels_.data(), part.w, part.h, part.w * 4});
          }
          prepared_tile made;
          made.texture =
              SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, part.w, part.h);
          if (!made.texture) break;
          SDL_UpdateTexture(made.texture, nullptr, tile_pixels_.data(), part.w * 4);
          SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
          found = prepared_.emplace(key, made).first;
        }
        found->second.painted = frame_;
        found->second.last_used_ms = paint_ms_;
        // Tint and alpha are set at each draw and are no part of the key, so a picture that fades
        // or changes tint reuses its tiles.
        SDL_SetTextureColorMod(found->second.texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(found->second.texture, alpha);
        const SDL_Rect to{at.x + part.x, at.y + part.y, part.w, part.h};
        SDL_RenderCopy(renderer_, found->second.texture, nullptr, &to);
      }
    }
  }
  if (locked) SDL_UnlockTexture(sheet);
  return true;
}

// A whole paint touches every tile in use, so any tile it left out can go. A partial paint skips
// tiles outside its area that are still on the screen, so then only tiles of a frame just painted
// at another size or flip are dropped.
void sdl_painter::sweep_prepared(bool whole_paint) {
  for (auto it = prepared_.begin(); it != prepared_.end();) {
    const prepared_key& k = it->first;
    const prepared_tile& p = it->second;
    const std::vector<sheet_slot::frame_note>& notes = slots_[static_cast<std::size_t>(k.id)].frames;
    const sheet_slot::frame_note* note = notes.empty() ? nullptr : &notes[static_cast<std::size_t>(k.frame)];
    const bool resized =
        note && note->painted == frame_ && (note->w != k.w || note->h != k.h || note->flip != k.flip);
    const bool gone = whole_paint;
    // A frame drawn at two sizes in one paint has only the later one in its note; the test of
    // `painted` is what saves the tiles of the other.
    if (p.painted != frame_ && (resized || gone)) {
      SDL_DestroyTexture(p.texture);
      it = prepared_.erase(it);
    } else {
      ++it;
    }
  }
}

SDL_Texture* sdl_painter::whole_texture(sheet_slot& s) {
  // Only a sheet decoded in blocks that is drawn turned needs this: every block, into one texture.
  const sheet_header& h = s.reader->header();
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                     static_cast<int>(h.width), static_cast<int>(h.height));
  void* pixels = nullptr;
  int pitch = 0;
  // decode_block is given only the start of the pixels, so the rows must be exactly the sheet's
  // width apart.
  if (!t || SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0 ||
      static_cast<std::uint32_t>(pitch) != h.width * 4) {
    if (t) SDL_DestroyTexture(t);
    return nullptr;
  }
  std::string error;
  bool ok = true;
  for (int by = 0; ok && by < sheet_blocks_down(h); ++by)
    for (int bx = 0; ok && bx < sheet_blocks_across(h); ++bx)
      ok = s.reader->decode_block(bx, by, static_cast<std::uint8_t*>(pixels), error);
  SDL_UnlockTexture(t);
  if (!ok) {
    if (damaged_art_.empty()) damaged_art_ = damaged_assets_line(error);
    SDL_DestroyTexture(t);
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

// Decodes into the frame's buffer just the bands of blocks that one tile needs, skipping those
// already there. False when a band is damaged; its flag then stays unset.
bool sdl_painter::decode_bands_for(sheet_slot& s, const pixel_block& source, int frame, const SDL_Rect& at,
                                   int flip, const SDL_Rect& part) {
  // The source rows that the part's pixels are blended from (scale_part's taps), a pixel wider.
  const int first = (flip & SDL_FLIP_VERTICAL) != 0 ? at.h - part.y - part.h : part.y,
            last = first + part.h - 1;
  // Scaling 600 source rows to 1200 makes the step 0.5. A tile on rows 256 to 511 then needs
  // source rows 126 to 257: the taps reach 127 to 256, with one spare row at each end.
  const double step = static_cast<double>(source.h) / at.h;
  const int y0 = std::clamp(static_cast<int>(std::floor((first + 0.5) * step - 0.5)) - 1, 0, source.h - 1);
  const int y1 = std::clamp(static_cast<int>(std::floor((last + 0.5) * step - 0.5)) + 2, 0, source.h - 1);
  const int down = sheet_blocks_down(s.reader->header());
  for (int by = y0 / sheet_block; by <= y1 / sheet_block; ++by) {
    const auto i = static_cast<std::size_t>(frame * down + by);
    if (s.decoded_bands[i]) continue;
    std::string error;
    // `source.pixels` is already the start of this frame, while the first argument still counts
    // columns across the whole sheet.
    if (!s.reader->decode_columns(frame * source.w, source.w, by, source.pixels,
                                  static_cast<std::size_t>(source.pitch), error)) {
      if (damaged_art_.empty()) damaged_art_ = damaged_assets_line(error);
      return false;
    }
    s.decoded_bands[i] = true;
  }
  return true;
}

// Frees what a sheet was decoded into but keeps its frame notes and its tiles. A slot in state
// `asked` must be passed over, since the loader may still be writing into its locked texture.
void sdl_painter::retire_sources(std::uint64_t now) {
  for (sheet_slot& s : slots_) {
    if (s.now != sheet_slot::state::ready || now - s.source_used_ms < 500) continue;
    if (s.texture) SDL_DestroyTexture(s.texture);
    s.texture = nullptr;
    s.reader.reset();
    s.block_pixels.reset();
    s.decoded_bands.clear();
    s.now = sheet_slot::state::none;
    s.retired = true;
  }
}

// The outline is a setting of the opened font, so plain and ringed letters of one size need a
// handle each, and the ring is part of the key.
TTF_Font* sdl_painter::font_at(font face, int pixels, int ring) {
  const int index = face == font::font0 ? 0 : 1;
  const auto key = std::make_tuple(index, pixels, ring);
  auto found = open_fonts_.find(key);
  if (found != open_fonts_.end()) return found->second;
  const std::string& file = index == 0 ? fonts_.font0 : fonts_.font1;
  TTF_Font* f = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), pixels);
  if (f && ring > 0) TTF_SetFontOutline(f, ring);
  // A font that did not open is stored as null, so it is not tried again for every text.
  open_fonts_.emplace(key, f);
  return f;
}

// Has to be called before an entry is erased or overwritten, as sweep_texts and text_texture do.
// Clearing the pointers makes a second call harmless.
void sdl_painter::text_entry::release() {
  if (texture) SDL_DestroyTexture(texture);
  if (outline) SDL_DestroyTexture(outline);
  texture = outline = nullptr;
}

// Renders a text once in white, its ring apart, and leaves colour and alpha to the draw, so one
// entry serves every tint. The pointer returned is good only until the entry is replaced or swept.
const sdl_painter::text_entry* sdl_painter::text_texture(font face, int pixels, int wrap, int line, int ring,
                                                         halign h, std::string_view text) {
  const std::uint64_t key = text_cache_key(static_cast<int>(face), pixels, wrap, line, ring, h, text);
  auto found = texts_.find(key);
  // The key is a hash, so the text itself is compared as well. A different text under the same key
  // is a collision, and the old entry is replaced further down.
  if (found != texts_.end() && found->second.text == text) {
    found->second.last_used = frame_;
    return &found->second;
  }
  TTF_Font* f = font_at(face, pixels, 0);
  if (!f) return nullptr;
  // If the ringed font does not open, the text is still drawn, without outline or padding.
  TTF_Font* ringed = ring > 0 ? font_at(face, pixels, ring) : nullptr;
  const text_block block = lay_out_text(f, text, wrap, line);
  const std::vector<std::string>& lines = block.lines;
  const std::vector<int>& widths = block.widths;
  const int skip = block.skip, width = block.width, height = block.height;
  // An outlined text is padded by its ring on every side; the letters and their ring share one layout.
  const int pad = ringed ? ring : 0;
  // SDL_ttf draws an outlined line larger by the ring on each side; `shift` moves it back by that
  // much. With a ring of 2 the plain letters start at 2 and the ringed ones at 0, so the two
  // blocks match when laid over each other.
  auto render = [&](TTF_Font* face_font, int shift) {
    SDL_Surface* block =
        SDL_CreateRGBSurfaceWithFormat(0, width + 2 * pad, height + 2 * pad, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(block, nullptr, SDL_MapRGBA(block->format, 0, 0, 0, 0));
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].empty()) continue;
      SDL_Surface* s = TTF_RenderUTF8_Blended(face_font, lines[i].c_str(), SDL_Color{255, 255, 255, 255});
      if (!s) continue;
      // In a block 100 wide a line of 60 starts at 0, 20 or 40 for left, centre and right.
      const int x = h == halign::left ? 0 : h == halign::centre ? (width - widths[i]) / 2 : width - widths[i];
      SDL_Rect at{pad + x - shift, pad + static_cast<int>(i) * skip - shift, s->w, s->h};
      // Copied without blending, the letters keep their own alpha. Blending onto the clear block
      // would darken their soft edges.
      SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
      SDL_BlitSurface(s, nullptr, block, &at);
      SDL_FreeSurface(s);
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, block);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(block);
    return t;
  };
  text_entry entry;
  entry.text = std::string(text);
  entry.texture = render(f, 0);
  if (ringed) entry.outline = render(ringed, ring);
  entry.w = width + 2 * pad;
  entry.h = height + 2 * pad;
  entry.pad = pad;
  entry.last_used = frame_;
  if (found != texts_.end()) {
    found->second.release();
    found->second = std::move(entry);
    return &found->second;
  }
  return &texts_.emplace(key, std::move(entry)).first->second;
}

// Draws the outline first and the letters over it, in the same box, as both were rendered at one
// size. `k`, `ox` and `oy` take scene units to target pixels, the scale at which the font size is
// chosen too.
void sdl_painter::draw_text_block(font face, double x, double y, std::string_view text,
                                  const text_style& style, double k, double ox, double oy,
                                  const view_state& view) {
  const text_render_size size = text_render_size_of(face, style, k);
  const text_entry* entry = text_texture(face, size.pixels, size.wrap, size.line, size.ring, style.h, text);
  if (!entry || !entry->texture) return;
  const text_corner at =
      text_corner_of(style, ox + (x - view.x) * k, oy + (y - view.y) * k, entry->w, entry->h, entry->pad);
  const auto alpha = static_cast<Uint8>(std::clamp(style.alpha, 0.0, 1.0) * 255);
  const SDL_FRect dst{static_cast<float>(at.left), static_cast<float>(at.top), static_cast<float>(entry->w),
                      static_cast<float>(entry->h)};
  if (entry->outline) {
    SDL_SetTextureColorMod(entry->outline, style.outline_tint.r, style.outline_tint.g, style.outline_tint.b);
    SDL_SetTextureAlphaMod(entry->outline, alpha);
    SDL_RenderCopyF(renderer_, entry->outline, nullptr, &dst);
  }
  SDL_SetTextureColorMod(entry->texture, style.tint.r, style.tint.g, style.tint.b);
  SDL_SetTextureAlphaMod(entry->texture, alpha);
  SDL_RenderCopyF(renderer_, entry->texture, nullptr, &dst);
}

// Draws the commands in list order, so later ones cover earlier ones. `only` limits the paint to
// one rectangle of the target and leaves the rest as it stands; null paints everything.
void sdl_painter::paint(const draw_list& frame, const view_state& view, double display_w, double display_h,
                        const local_adverts* adverts, const SDL_Rect* only) {
  // Advanced before any drawing, because tiles, notes and texts are stamped with it and the sweeps
  // below compare against it.
  ++frame_;
  paint_ms_ = SDL_GetTicks64();
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  if (only) {
    SDL_RenderSetClipRect(renderer_, only);
    // SDL_RenderClear ignores the clip rectangle and would wipe the whole target, so a partial
    // paint fills its area instead.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_, only);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  } else {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderClear(renderer_);
  }
  port_fit fit = port_fit::of(view, display_w, display_h, safe_);
  // The fit is in display pixels, and `output_` places the display on the target. With an output
  // offset of 10 and scale of 2, a fit offset of 5 and scale of 1.5 become 20 and 3.
  fit.offset_x = output_.offset_x + fit.offset_x * output_.scale;
  fit.offset_y = output_.offset_y + fit.offset_y * output_.scale;
  fit.scale *= output_.scale;
  const double k = fit.scale * view.port_w / view.w;  // target pixels per scene unit
  SDL_Rect port{static_cast<int>(fit.offset_x), static_cast<int>(fit.offset_y),
                static_cast<int>(std::lround(view.port_w * fit.scale)),
                static_cast<int>(std::lround(view.port_h * fit.scale))};
  // Where the port and `only` do not meet, the empty rectangle also makes draw_prepared find
  // nothing in sight.
  if (only && !SDL_IntersectRect(&port, only, &port)) port = SDL_Rect{0, 0, 0, 0};
  SDL_RenderSetClipRect(renderer_, &port);
  auto sx = [&](double x) { return static_cast<float>(fit.offset_x + (x - view.x) * k); };
  auto sy = [&](double y) { return static_cast<float>(fit.offset_y + (y - view.y) * k); };

  // Only a picture beside the view paints into the bars round the port.
  const SDL_FRect display = on_output(0, 0, display_w, display_h);
  const SDL_Rect whole{static_cast<int>(std::lround(display.x)), static_cast<int>(std::lround(display.y)),
                       static_cast<int>(std::lround(display.w)), static_cast<int>(std::lround(display.h))};
  const SDL_Rect& beside = only ? *only : whole;
  bool clipped = true;
  for (const draw_command& c : frame.commands()) {
    // `clipped` tells whether the port is the current clip, so the clip is changed only when
    // commands switch between inside and beside the view.
    if (c.beside_view == clipped) {
      clipped = !c.beside_view;
      SDL_RenderSetClipRect(renderer_, clipped ? &port : only);
    }
    switch (c.what) {
      case draw_command::type::image:
      case draw_command::type::stretched: {
        if (c.alpha <= 0 || c.image < 0 || !images_.from_manifest(c.image)) break;
        const image_info& info = images_.info(c.image);
        const int d = sheet_density(info, art_density_);
        // Wraps any frame number into range, negative ones too: with 4 frames, 5 becomes 1 and -1
        // becomes 3.
        const int f = ((c.frame % info.frames) + info.frames) % info.frames;
        const SDL_Rect src{f * info.width * d, 0, info.width * d, info.height * d};
        const auto alpha = static_cast<Uint8>(std::clamp(c.alpha, 0.0, 1.0) * 255);
        const bool stretched = c.what == draw_command::type::stretched;
        // A stretched picture carries its size in scene units in the scale fields; for an image
        // they multiply the picture's own size.
        const double w = stretched ? c.xscale * k : std::fabs(c.xscale) * info.width * k;
        const double h = stretched ? c.yscale * k : std::fabs(c.yscale) * info.height * k;
        const image_offset origin = stretched ? image_offset{} : drawn_origin(info, c.xscale, c.yscale);
        const double ox = origin.x * k, oy = origin.y * k;
        const SDL_FRect dst{static_cast<float>(sx(c.x) - ox), static_cast<float>(sy(c.y) - oy),
                            static_cast<float>(w), static_cast<float>(h)};
        const int flip =
            stretched ? 0 : (c.xscale < 0 ? SDL_FLIP_HORIZONTAL : 0) | (c.yscale < 0 ? SDL_FLIP_VERTICAL : 0);
        // A sheet decoded in blocks has no texture: it is drawn from copies at any size, 1:1 too.
        const bool blocks = in_blocks(c.image);
        // Images that are turned, or that already match the sheet's pixels unflipped, go on to the
        // texture below, unless an unturned one is in blocks.
        if (prepared_pictures_ && c.angle == 0 && (w != src.w || h != src.h || flip != 0 || blocks)) {
          // Size is rounded apart from position, so a picture moving by fractions of a pixel keeps
          // its size and with it its cached tiles.
          const SDL_Rect at{static_cast<int>(std::lround(dst.x)), static_cast<int>(std::lround(dst.y)),
                            static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
          if (at.w <= 0 || at.h <= 0) break;
          if (draw_prepared(c.image, d, f, at, flip, c.beside_view ? beside : port,
                            SDL_Color{c.tint.r, c.tint.g, c.tint.b, 255}, alpha) ||
              blocks)
            break;
        }
        int density = d;
        SDL_Texture* t = texture_for(c.image, density);
        if (!t) break;
        // Drawing straight from the sheet counts as using the source, or retire_sources would drop
        // a sheet that is drawn every frame.
        if (prepared_pictures_) slot(c.image).source_used_ms = paint_ms_;
        SDL_SetTextureColorMod(t, c.tint.r, c.tint.g, c.tint.b);
        SDL_SetTextureAlphaMod(t, alpha);
        if (stretched) {
          SDL_RenderCopyF(renderer_, t, &src, &dst);
          break;
        }
        // The image turns about its origin, given relative to `dst`. SDL turns clockwise for
        // positive angles, so the sign is reversed for angles that count the other way.
        const SDL_FPoint centre{static_cast<float>(ox), static_cast<float>(oy)};
        // The plain copy is far cheaper than the rotating one, above all without a GPU.
        if (c.angle == 0 && flip == 0)
          SDL_RenderCopyF(renderer_, t, &src, &dst);
        else
          SDL_RenderCopyExF(renderer_, t, &src, &dst, -c.angle, &centre, static_cast<SDL_RendererFlip>(flip));
        break;
      }
      case draw_command::type::text:
        draw_text_block(c.face, c.x, c.y, frame.text_of(c), c.style, k, fit.offset_x, fit.offset_y, view);
        break;
      case draw_command::type::bar: {
        const SDL_FRect whole{sx(c.x), sy(c.y), static_cast<float>((c.x2 - c.x) * k),
                              static_cast<float>((c.y2 - c.y) * k)};
        if (c.show_back) {
          SDL_SetRenderDrawColor(renderer_, c.back.r, c.back.g, c.back.b, 255);
          SDL_RenderFillRectF(renderer_, &whole);
        }
        // The amount is a percentage that sets both length and colour. At 25, a red going from 200
        // to 100 is mixed to 175.
        const double share = c.amount / 100;
        auto mix = [share](unsigned char a, unsigned char b) {
          return static_cast<Uint8>(std::lround(a + (b - a) * share));
        };
        SDL_SetRenderDrawColor(renderer_, mix(c.low.r, c.high.r), mix(c.low.g, c.high.g),
                               mix(c.low.b, c.high.b), 255);
        SDL_FRect fill = whole;
        if (c.direction == bar_direction::left_to_right) {
          fill.w = static_cast<float>(whole.w * share);
        } else {
          fill.h = static_cast<float>(whole.h * share);
          // Any other direction fills upwards from the bottom edge: a bar 40 high at a quarter is
          // 10 high and starts 30 below the top.
          fill.y = whole.y + whole.h - fill.h;
        }
        SDL_RenderFillRectF(renderer_, &fill);
        if (c.show_border) {
          SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
          SDL_RenderDrawRectF(renderer_, &whole);
        }
        break;
      }
    }
  }
  // Adverts are translucent: painted again outside `only`, they would darken what stays.
  SDL_RenderSetClipRect(renderer_, only);
  if (adverts) paint_adverts(*adverts, display_w, display_h);
  SDL_RenderSetClipRect(renderer_, nullptr);
  // The sweeps wait until commands and adverts are drawn, as only then do the stamps show what
  // this paint used.
  sweep_texts();
  if (prepared_pictures_) {
    sweep_prepared(only == nullptr);
    retire_sources(paint_ms_);
    // Bands are decoded again cheaply when a copy needs one: held past the paint that made its copies,
    // every unit's would add up as the first frame shows.
    for (sheet_slot& s : slots_) {
      if (!s.reader) continue;
      s.reader->drop_scratch();
      // Buffer and flags must go together: a flag left set would make decode_bands_for skip a band
      // that a new buffer does not hold.
      s.block_pixels.reset();
      s.decoded_bands.clear();
    }
  }
}

// Maps a box in display pixels to the target, without the view or the port, for things that belong
// to the display itself.
SDL_FRect sdl_painter::on_output(double x, double y, double w, double h) const {
  return SDL_FRect{static_cast<float>(output_.offset_x + x * output_.scale),
                   static_cast<float>(output_.offset_y + y * output_.scale),
                   static_cast<float>(w * output_.scale), static_cast<float>(h * output_.scale)};
}

void sdl_painter::paint_adverts(const local_adverts& adverts, double display_w, double display_h) {
  // Label sizes are laid out for a display 720 high, so at 1440 with an output scale of 1 the unit
  // is 2 and the large label is 128 pixels.
  const double unit = display_h / 720 * output_.scale;
  auto label = [&](const char* text, double cx, double cy, int pixels) {
    const text_entry* e = text_texture(font::font0, pixels, -1, -1, 0, halign::centre, text);
    if (!e || !e->texture) return;
    SDL_SetTextureColorMod(e->texture, 255, 230, 120);
    SDL_SetTextureAlphaMod(e->texture, 255);
    const SDL_FRect dst{static_cast<float>(cx - e->w / 2.0), static_cast<float>(cy - e->h / 2.0),
                        static_cast<float>(e->w), static_cast<float>(e->h)};
    SDL_RenderCopyF(renderer_, e->texture, nullptr, &dst);
  };
  if (const auto& banner = adverts.banner()) {
    const SDL_FRect strip = on_output(banner->x, banner->y, banner->w, banner->h);
    SDL_SetRenderDrawColor(renderer_, 40, 40, 48, 230);
    SDL_RenderFillRectF(renderer_, &strip);
    SDL_SetRenderDrawColor(renderer_, 255, 200, 40, 255);
    SDL_RenderDrawRectF(renderer_, &strip);
    label("ADVERT", strip.x + strip.w / 2, strip.y + strip.h / 2,
          std::max(8, static_cast<int>(strip.h * 0.5)));
  }
  // Painted after the banner so that it lies over it as well as over the game.
  if (adverts.covering()) {
    const SDL_FRect all = on_output(0, 0, display_w, display_h);
    SDL_SetRenderDrawColor(renderer_, 20, 20, 28, 245);
    SDL_RenderFillRectF(renderer_, &all);
    const double cx = all.x + all.w / 2, cy = all.y + all.h / 2;
    label("ADVERT", cx, cy - 30 * unit, static_cast<int>(64 * unit));
    label("tap to close", cx, cy + 50 * unit, static_cast<int>(28 * unit));
  }
}

// Ages are counted in paints, not in time, so texts on a still screen do not age. As the check
// runs on every 64th paint, an entry goes 151 to 214 paints after its last use.
void sdl_painter::sweep_texts() {
  // Texts not drawn for a few seconds are let go; the ones on screen stay cached.
  if (frame_ % 64 != 0) return;
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (frame_ - it->second.last_used > 150) {
      it->second.release();
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace kingdom
