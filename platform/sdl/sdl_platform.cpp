#include "platform/sdl/sdl_platform.hpp"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/runtime/view_culling.hpp"
#include "platform/sdl/font_finder.hpp"
#include "platform/sdl/sdl_audio.hpp"

namespace kingdom {

sdl_platform::sdl_platform(const settings& s)
    : settings_(s),
      storage_(s.save_folder),
      adverts_([this] { return now_ms(); }, false),
      analytics_(s.save_folder + "/analytics.jsonl") {}

std::unique_ptr<sdl_platform> sdl_platform::open(const settings& s, std::string& error) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    error = std::string("no display to open a window on (") + SDL_GetError() +
            "): run it on a desktop, or under Xvfb (package xvfb)";
    return nullptr;
  }
  std::unique_ptr<sdl_platform> p(new sdl_platform(s));
  if (!p->images_.load_manifest(s.asset_folder + "/images.tsv")) {
    error = "the game's assets are missing: no " + s.asset_folder +
            "/images.tsv (build the target kingdom_assets)";
    return nullptr;
  }
  const font_files fonts = find_fonts();
  if (!fonts.error.empty()) {
    error = fonts.error;
    return nullptr;
  }
  if (TTF_Init() != 0 || (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
    error = std::string("SDL_ttf or SDL_image did not start: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  p->touch_device_ = SDL_GetNumTouchDevices() > 0 && p->os() != os_kind::desktop;
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
  if (p->touch_device_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  p->window_ = SDL_CreateWindow("Small Kingdom", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width,
                                s.height, flags);
  if (!p->window_) {
    error = std::string("the window could not open: ") + SDL_GetError();
    return nullptr;
  }
  p->renderer_ = SDL_CreateRenderer(p->window_, -1, SDL_RENDERER_ACCELERATED);
  if (!p->renderer_) p->renderer_ = SDL_CreateRenderer(p->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!p->renderer_) {
    error = std::string("no renderer for the window: ") + SDL_GetError();
    return nullptr;
  }
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(p->renderer_, &w, &h);
  p->display_w_ = w;
  p->display_h_ = h;
  p->adverts_.set_density(p->display_density());
  // Later resizes keep the game's display whole inside the window, letterboxed.
  SDL_RenderSetLogicalSize(p->renderer_, w, h);
  p->audio_ = std::make_unique<sdl_audio>(s.asset_folder);
  p->painter_ = std::make_unique<sdl_painter>(p->renderer_, p->images_, s.asset_folder, fonts);
  p->painter_->preload();
  return p;
}

sdl_platform::~sdl_platform() {
  painter_.reset();
  audio_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
}

std::int64_t sdl_platform::now_ms() const {
  return static_cast<std::int64_t>(SDL_GetTicks64());
}

std::uint64_t sdl_platform::entropy() {
  return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^
         SDL_GetPerformanceCounter();
}

os_kind sdl_platform::os() const {
  const std::string name = SDL_GetPlatform();
  if (name == "iOS") return os_kind::ios;
  if (name == "Android") return os_kind::android;
  return os_kind::desktop;
}

double sdl_platform::display_density() const {
  // On Android the window counts pixels, so the display's own dots per inch tell (160 to a
  // density-independent pixel); elsewhere a high-density window counts points, and its pixels per
  // point are the density.
  if (os() == os_kind::android) {
    float dpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &dpi, nullptr, nullptr) == 0 && dpi > 0)
      return dpi / 160;
  }
  int points_w = 0, points_h = 0;
  SDL_GetWindowSize(window_, &points_w, &points_h);
  return points_w > 0 ? display_w_ / points_w : 1;
}

void sdl_platform::set_fullscreen(bool on) {
  // On a desktop the window stays a window (F11 toggles); phones and tablets fill the screen.
  if (!touch_device_) return;
  SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void sdl_platform::toggle_fullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

audio_service& sdl_platform::audio() {
  return *audio_;
}

bool sdl_platform::pump_events(input_state* live) {
  SDL_Event e;
  bool open = true;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
      case SDL_APP_TERMINATING:
        // The frame that carries the edge still runs, so the game keeps its progress before it stops.
        open = false;
        if (live) live->entering_background = true;
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        // The system may end a backgrounded app without a word: this frame is the last sure one.
        if (live) live->entering_background = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN)
          hidden_ = true;
        if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
            e.window.event == SDL_WINDOWEVENT_EXPOSED) {
          hidden_ = false;
          must_paint_ = true;
        }
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) must_paint_ = true;
        break;
      case SDL_KEYDOWN:
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_F11) toggle_fullscreen();
        if (e.key.keysym.sym == SDLK_F12) shot_requested_ = true;
        if (!live) break;
        if (e.key.keysym.sym == SDLK_ESCAPE) live->escape.pressed = live->escape.held = true;
        if (e.key.keysym.sym == SDLK_BACKSPACE || e.key.keysym.sym == SDLK_AC_BACK)
          live->back.pressed = live->back.held = true;
        break;
      case SDL_KEYUP:
        if (!live) break;
        if (e.key.keysym.sym == SDLK_ESCAPE) {
          live->escape.released = true;
          live->escape.held = false;
        }
        if (e.key.keysym.sym == SDLK_BACKSPACE || e.key.keysym.sym == SDLK_AC_BACK) {
          live->back.released = true;
          live->back.held = false;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // A touch arrives as a finger event and again as a mouse event: take the finger only.
        if (!live || e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        live->raw_x = e.button.x;
        live->raw_y = e.button.y;
        if (e.type == SDL_MOUSEBUTTONDOWN) {
          live->pointer.pressed = live->pointer.held = true;
        } else {
          live->pointer.released = true;
          live->pointer.held = false;
        }
        break;
      case SDL_MOUSEMOTION:
        if (!live || e.motion.which == SDL_TOUCH_MOUSEID) break;
        live->raw_x = e.motion.x;
        live->raw_y = e.motion.y;
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION:
        // The pointer is the first finger down; other fingers are not the game's.
        if (!live) break;
        if (e.type == SDL_FINGERDOWN && finger_ < 0) finger_ = e.tfinger.fingerId;
        if (e.tfinger.fingerId != finger_) break;
        live->raw_x = e.tfinger.x * display_w_;
        live->raw_y = e.tfinger.y * display_h_;
        if (e.type == SDL_FINGERDOWN) live->pointer.pressed = live->pointer.held = true;
        if (e.type == SDL_FINGERUP) {
          live->pointer.released = true;
          live->pointer.held = false;
          finger_ = -1;
        }
        break;
      default:
        break;
    }
  }
  return open;
}

void sdl_platform::present(const draw_list& frame, const view_state& view) {
  // A hidden window draws nothing; the game's clock and rules go on.
  if (hidden_) return;
  // A frame that shows nothing new is not painted again: an idle screen costs next to nothing.
  const auto& placed = adverts_.banner();
  const std::pair<int, int> banner = placed ? std::make_pair(placed->x, placed->y) : std::make_pair(-1, -1);
  const bool same_view = view.x == shown_view_.x && view.y == shown_view_.y && view.w == shown_view_.w &&
                         view.h == shown_view_.h && view.port_w == shown_view_.port_w &&
                         view.port_h == shown_view_.port_h;
  in_view_.clear();
  for (const draw_command& c : frame.commands())
    if (may_show(c, images_, view)) in_view_.copy_command(frame, c);
  if (!must_paint_ && !shot_requested_ && same_view && banner == shown_banner_ &&
      adverts_.covering() == shown_covering_ && in_view_ == shown_)
    return;
  shown_ = in_view_;
  shown_view_ = view;
  shown_banner_ = banner;
  shown_covering_ = adverts_.covering();
  must_paint_ = false;
  painter_->paint(in_view_, view, display_w_, display_h_, &adverts_);
  if (shot_requested_) {
    shot_requested_ = false;
    screenshot_to_data_folder();
  }
  SDL_RenderPresent(renderer_);
}

void sdl_platform::wait_for_next_frame(int fps) {
  const std::uint64_t period = 1000000000ULL / static_cast<std::uint64_t>(fps > 0 ? fps : 30);
  frame_clock_us_ += 1000000 / (fps > 0 ? fps : 30);
  const auto now = [] {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
  };
  std::uint64_t t = now();
  if (next_frame_ns_ == 0 || t > next_frame_ns_ + period) next_frame_ns_ = t;
  next_frame_ns_ += period;
  // Sleep, never spin: the battery is the budget.
  while ((t = now()) < next_frame_ns_) SDL_Delay(static_cast<Uint32>((next_frame_ns_ - t) / 1000000 + 1));
}

bool sdl_platform::save_shot(const draw_list& frame, const view_state& view, const std::string& path) {
  painter_->paint(frame, view, display_w_, display_h_, &adverts_);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return false;
  const bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels,
                                       surface->pitch) == 0 &&
                  IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  return ok;
}

void sdl_platform::screenshot_to_data_folder() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) ==
      0) {
    char name[64];
    const std::time_t t = std::time(nullptr);
    std::strftime(name, sizeof name, "/screenshot-%Y%m%d-%H%M%S.png", std::localtime(&t));
    IMG_SavePNG(surface, (settings_.save_folder + name).c_str());
  }
  SDL_FreeSurface(surface);
}

}  // namespace kingdom
