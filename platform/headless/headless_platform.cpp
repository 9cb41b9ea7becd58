/*
 * Runs the game without a window, on a clock that moves only when advance_clock is called, and
 * turns a recorded frame into a PNG on request. The constructor hands the two folders to the
 * storage, journal, audio and analytics members and loads the image manifest, whose success is
 * kept as a flag.
 */
#include "platform/headless/headless_platform.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdio>

#include "platform/sdl/font_finder.hpp"
#include "platform/sdl/sdl_painter.hpp"
#include "platform/storage/report_files.hpp"
#include "platform/storage/sheet_check.hpp"

namespace kingdom {

// The asset_folder parameter is moved from here, so later initialisers read the member
// asset_folder_; save_folder is copied because three more members and the analytics path still
// need it.
headless_platform::headless_platform(double display_w, double display_h, std::string asset_folder,
                                     std::string save_folder)
    : display_w_(display_w),
      display_h_(display_h),
      asset_folder_(std::move(asset_folder)),
      save_folder_(save_folder),
      storage_(save_folder),
      journal_(save_folder),
      audio_(asset_folder_),
      adverts_([this] { return now_ms(); }, true),
      analytics_(save_folder + "/analytics.jsonl") {
  manifest_loaded_ = images_.load_manifest(asset_folder_ + "/images.tsv");
}

headless_platform::~headless_platform() = default;

// Reads the real steady clock, not the virtual one, so the value differs between runs whose frames
// are identical.
std::uint64_t headless_platform::entropy() {
  return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

bool headless_platform::keep_problem_report(const std::string& text, std::string& where) {
  if (!keep_report_file(save_folder_, text, where)) return false;
  std::fprintf(stderr, "kingdom: a problem report is in %s\n", where.c_str());
  return true;
}

void headless_platform::advance_clock(int fps) {
  // Counting in microseconds keeps most of the fraction: at 30 fps a frame adds 33333, so three
  // frames read as 99 ms.
  clock_us_ += 1000000 / (fps > 0 ? fps : 30);
  adverts_.update();
}

bool headless_platform::save_shot(const draw_list& frame, const view_state& view, const std::string& path) {
  const int w = static_cast<int>(display_w_), h = static_cast<int>(display_h_);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return false;
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  bool ok = false;
  if (renderer) {
    {
      // The inner block ends the painter before the renderer it draws with is destroyed.
      sdl_painter painter(renderer, images_, asset_folder_, find_fonts(),
                          art_density_for(display_w_, display_h_), false);
      painter.set_safe_insets(insets_);
      painter.paint(frame, view, display_w_, display_h_, &adverts_);
      SDL_RenderPresent(renderer);
      if (damaged_art_.empty()) damaged_art_ = painter.damaged_art();
    }
    // Once damage is known this is true without a file being written, so callers must look at
    // damaged_art() too.
    ok = !damaged_art_.empty() || IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_DestroyRenderer(renderer);
  }
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace kingdom
