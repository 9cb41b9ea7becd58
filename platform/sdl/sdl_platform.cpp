#include "platform/sdl/sdl_platform.hpp"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <dirent.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/runtime/view_culling.hpp"
#include "platform/sdl/font_finder.hpp"
#include "platform/sdl/screenshot_file.hpp"
#include "platform/sdl/sdl_audio.hpp"
#include "platform/storage/kept_notice.hpp"
#include "platform/storage/report_files.hpp"
#include "platform/storage/sheet_check.hpp"

namespace kingdom {

namespace {
// Whether this Linux machine has a graphics device to render on. Without one (a virtual display on a
// server, a container) GL runs on the processor, and SDL's software renderer drawing into the window's
// own pixels starts sooner, takes less memory and can show just the part of a frame that changed.
bool without_gpu() {
  if (std::string(SDL_GetPlatform()) != "Linux") return false;
  if (DIR* dri = ::opendir("/dev/dri")) {
    bool found = false;
    while (const dirent* e = ::readdir(dri)) found = found || std::string(e->d_name).rfind("card", 0) == 0;
    ::closedir(dri);
    if (found) return false;
  }
  return ::access("/dev/nvidiactl", F_OK) != 0;
}
}  // namespace

sdl_platform::sdl_platform(const settings& s)
    : settings_(s),
      storage_(s.save_folder),
      journal_(s.save_folder),
      adverts_([this] { return now_ms(); }, false),
      analytics_(s.save_folder + "/analytics.jsonl") {}

std::unique_ptr<sdl_platform> sdl_platform::open(const settings& s, std::string& error) {
#ifdef __GLIBC__
  // Pictures come and go by the megabyte: each one mapped apart goes back to the system when let go. By
  // default the C library raises this bound after the first large block is freed and then keeps such
  // blocks in its heap, where the memory of a screen left stays counted.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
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
  // A renderer asked for by name (SDL_RENDER_DRIVER) is SDL's to pick.
  if (!SDL_getenv("SDL_RENDER_DRIVER") && without_gpu()) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    p->renderer_ = SDL_CreateRenderer(p->window_, -1, SDL_RENDERER_SOFTWARE);
    p->partial_present_ = p->renderer_ != nullptr;
  }
  if (!p->renderer_) p->renderer_ = SDL_CreateRenderer(p->window_, -1, SDL_RENDERER_ACCELERATED);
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
  // Later resizes keep the game's display whole inside the window, letterboxed: the painter draws every
  // picture at its size in the window (fit_output), on a GPU as without one, for scaling the whole frame in
  // software costs ten times the frame. SDL is given no logical size: it would move the mouse and fingers
  // onto the display by rules of its own (a finger on a bar onto the display's edge), where the game maps
  // every pointer through its one letterbox.
  p->output_w_ = w;
  p->output_h_ = h;
  const int density = art_density_for(w, h);
  error = check_sheets(s.asset_folder, p->images_, density);
  if (!error.empty()) return nullptr;
  p->screens_.load(s.asset_folder + "/screens.tsv", p->images_);
  // The software renderer draws every picture 1:1, each scaled or mirrored one from a copy made at its size.
  p->painter_ = std::make_unique<sdl_painter>(p->renderer_, p->images_, s.asset_folder, fonts, density, true,
                                              p->partial_present_);
  p->audio_ = std::make_unique<sdl_audio>(s.asset_folder);
  return p;
}

sdl_platform::~sdl_platform() {
  // The window goes first, so that quitting looks instant; closing the sound device waits for its buffer.
  painter_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  audio_.reset();
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
}

void sdl_platform::end_process(int status) {
  std::fflush(nullptr);
  std::_Exit(status);
}

std::int64_t sdl_platform::now_ms() const {
  // Frame time, not the wall clock: a session's deadlines fall on the same frames when it is replayed from
  // a recording or a problem report, headless or in a window.
  return frame_clock_us_ / 1000;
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
  if (!full) SDL_GetWindowSize(window_, &windowed_w_, &windowed_h_);
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  // Back from full screen, SDL may still take the window for the screen's size (on X11 with no window
  // manager it does), and draw the picture for that size into the smaller window: the window is given its
  // own size again, which SDL then tells the renderer.
  if (full && windowed_w_ > 0) SDL_SetWindowSize(window_, windowed_w_, windowed_h_);
  must_paint_ = true;
}

void sdl_platform::fit_output() {
  int drawn_w = 0, drawn_h = 0;
  SDL_GetRendererOutputSize(renderer_, &drawn_w, &drawn_h);
  if (drawn_w == output_w_ && drawn_h == output_h_) return;
  output_w_ = drawn_w;
  output_h_ = drawn_h;
  box_ = letterbox::fit(display_w_, display_h_, drawn_w, drawn_h);
  painter_->set_output(box_.scale, box_.left, box_.top);
  must_paint_ = true;
}

void sdl_platform::mouse_to_display(int window_x, int window_y, input_state& live) const {
  // The mouse comes in the window's points, which a high-density window has fewer of than pixels.
  int points_w = 0, points_h = 0;
  SDL_GetWindowSize(window_, &points_w, &points_h);
  to_display(points_w > 0 ? static_cast<double>(window_x) / points_w : 0,
             points_h > 0 ? static_cast<double>(window_y) / points_h : 0, live);
}

void sdl_platform::to_display(double share_x, double share_y, input_state& live) const {
  const letterbox::point p = box_.on_display(share_x, share_y, output_w_, output_h_);
  live.raw_x = p.x;
  live.raw_y = p.y;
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
        // A pointer that follows in this pump lands on the display where the resized window shows it.
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          must_paint_ = true;
          fit_output();
        }
        break;
      case SDL_KEYDOWN:
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_F11) toggle_fullscreen();
        if (e.key.keysym.sym == SDLK_F12) shot_requested_ = true;
        if (!live) break;
        if (e.key.keysym.sym == SDLK_F9) live->report_problem = true;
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
        mouse_to_display(e.button.x, e.button.y, *live);
        if (e.type == SDL_MOUSEBUTTONDOWN) {
          live->pointer.pressed = live->pointer.held = true;
        } else {
          live->pointer.released = true;
          live->pointer.held = false;
        }
        break;
      case SDL_MOUSEMOTION:
        if (!live || e.motion.which == SDL_TOUCH_MOUSEID) break;
        mouse_to_display(e.motion.x, e.motion.y, *live);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION:
        // The pointer is the first finger down; other fingers are not the game's.
        if (!live) break;
        if (e.type == SDL_FINGERDOWN && finger_ < 0) finger_ = e.tfinger.fingerId;
        if (e.tfinger.fingerId != finger_) break;
        // A finger's place is a share of the window.
        to_display(e.tfinger.x, e.tfinger.y, *live);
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

void sdl_platform::prepare_art() {
  // Textures are made as pictures are first drawn, never all at start-up; a screen waits for its own
  // rather than showing a frame with holes.
  painter_->take_decoded(0);
  if (!painter_->has_art_for(in_view_)) {
    const std::uint64_t start = SDL_GetTicks64();
    std::uint64_t bar_shown = 0;
    while (!painter_->has_art_for(in_view_)) {
      painter_->take_decoded(10);
      const std::uint64_t now = SDL_GetTicks64();
      if (now - start >= 150 && now - bar_shown >= 50) {
        show_loading_bar(painter_->loaded_share());
        bar_shown = now;
      }
    }
    if (bar_shown) must_paint_ = true;
  }
  // While a screen is up, the decoder works ahead on its other pictures and on those of the screens that
  // may follow it; what none of them draws is let go once unused for a while. Drawing in software, where
  // each picture is drawn from copies made at its size, a sheet is decoded only when a copy needs it and
  // let go soon after: decoding ahead would hold every sheet at once.
  const int screen = screens_.screen_of(in_view_);
  if (screen != screen_) {
    screen_ = screen;
    if (screen >= 0 && !partial_present_)
      for (image_id id : screens_.wanted(screen)) painter_->prefetch(id);
  }
  if (++presents_ % 60 == 0) {
    static const std::vector<bool> none;
    painter_->release_unused(20000, screen_ >= 0 ? screens_.kept(screen_) : none);
  }
}

void sdl_platform::show_loading_bar(double share) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0x2b, 0x21, 0x18, 255);
  SDL_RenderClear(renderer_);
  const double k = box_.scale;
  const float w = static_cast<float>(display_w_ * 0.4 * k), h = static_cast<float>(display_h_ * 0.03 * k);
  const SDL_FRect frame{static_cast<float>(box_.left + display_w_ * k / 2) - w / 2,
                        static_cast<float>(box_.top + display_h_ * k / 2) - h / 2, w, h};
  SDL_FRect filled = frame;
  filled.w = static_cast<float>(w * std::clamp(share, 0.0, 1.0));
  SDL_SetRenderDrawColor(renderer_, 0xe2, 0xb3, 0x3c, 255);
  SDL_RenderFillRectF(renderer_, &filled);
  SDL_SetRenderDrawColor(renderer_, 0xef, 0xe3, 0xc2, 255);
  SDL_RenderDrawRectF(renderer_, &frame);
  SDL_RenderPresent(renderer_);
}

void sdl_platform::show_progress(double share) {
  show_loading_bar(share);
  // The next frame paints the whole window over the bar.
  must_paint_ = true;
}

bool sdl_platform::changed_area(const view_state& view, SDL_Rect& area) const {
  // Only where the window shows the display pixel for pixel.
  float scale_x = 0, scale_y = 0;
  SDL_RenderGetScale(renderer_, &scale_x, &scale_y);
  SDL_Rect viewport{};
  SDL_RenderGetViewport(renderer_, &viewport);
  if (scale_x != 1 || scale_y != 1 || viewport.x != 0 || viewport.y != 0) return false;
  const auto& now = in_view_.commands();
  const auto& before = shown_.commands();
  if (now.size() != before.size()) return false;
  // In the window's pixels, where the display lies in it.
  port_fit fit = port_fit::of(view, display_w_, display_h_, insets_);
  fit.offset_x = box_.left + fit.offset_x * box_.scale;
  fit.offset_y = box_.top + fit.offset_y * box_.scale;
  fit.scale *= box_.scale;
  const double k = fit.scale * view.port_w / view.w;
  double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
  auto add = [&](const draw_command& c) {
    const rect box = reach_of(c, images_);
    left = std::min(left, fit.offset_x + (box.left - view.x) * k);
    top = std::min(top, fit.offset_y + (box.top - view.y) * k);
    right = std::max(right, fit.offset_x + (box.right - view.x) * k);
    bottom = std::max(bottom, fit.offset_y + (box.bottom - view.y) * k);
  };
  for (std::size_t i = 0; i < now.size(); ++i) {
    const draw_command& a = now[i];
    const draw_command& b = before[i];
    if (a.what == draw_command::type::text || b.what == draw_command::type::text) {
      // A text's size is known only once rendered: a changed one repaints everything.
      if (!(a == b) || in_view_.text_of(a) != shown_.text_of(b)) return false;
      continue;
    }
    if (a == b) continue;
    add(a);
    add(b);
  }
  // A margin for the smoothing at the edges of what moved.
  left -= 2;
  top -= 2;
  right += 2;
  bottom += 2;
  // An image drawn turned is smoothed from its neighbouring pixels, which a cut through it would change: the
  // area grows until it holds whole every such image it touches. Scaled and mirrored images are drawn 1:1
  // from copies made at their size, which a cut leaves as they are.
  for (bool grew = true; grew;) {
    grew = false;
    for (const draw_command& c : now) {
      if (c.what != draw_command::type::image || c.image < 0 || c.angle == 0) continue;
      const rect box = reach_of(c, images_);
      const double l = fit.offset_x + (box.left - view.x) * k, t = fit.offset_y + (box.top - view.y) * k;
      const double r = fit.offset_x + (box.right - view.x) * k, b = fit.offset_y + (box.bottom - view.y) * k;
      if (r < left || l > right || b < top || t > bottom) continue;
      if (l < left || t < top || r > right || b > bottom) {
        left = std::min(left, l);
        top = std::min(top, t);
        right = std::max(right, r);
        bottom = std::max(bottom, b);
        grew = true;
      }
    }
  }
  const int x0 = std::max(0, static_cast<int>(std::floor(left)));
  const int y0 = std::max(0, static_cast<int>(std::floor(top)));
  const int x1 = std::min(output_w_, static_cast<int>(std::ceil(right)));
  const int y1 = std::min(output_h_, static_cast<int>(std::ceil(bottom)));
  if (x1 <= x0 || y1 <= y0) return false;
  area = SDL_Rect{x0, y0, x1 - x0, y1 - y0};
  return true;
}

void sdl_platform::present(const draw_list& frame, const view_state& view) {
  // A hidden window draws nothing; the game's clock and rules go on.
  if (hidden_) return;
  fit_output();
  // A frame that shows nothing new is not painted again: an idle screen costs next to nothing.
  const auto& placed = adverts_.banner();
  const std::pair<int, int> banner = placed ? std::make_pair(placed->x, placed->y) : std::make_pair(-1, -1);
  const bool same_view = view == shown_view_;
  in_view_.clear();
  for (const draw_command& c : frame.commands())
    if (may_show(c, images_, view, display_w_, display_h_, insets_)) in_view_.copy_command(frame, c);
  prepare_art();
  if (!painter_->damaged_art().empty()) return;
  if (!must_paint_ && !shot_requested_ && same_view && banner == shown_banner_ &&
      adverts_.covering() == shown_covering_ && in_view_ == shown_)
    return;
  SDL_Rect area{};
  const bool partial = partial_present_ && !must_paint_ && !shot_requested_ && same_view &&
                       banner == shown_banner_ && adverts_.covering() == shown_covering_ &&
                       changed_area(view, area);
  shown_ = in_view_;
  shown_view_ = view;
  shown_banner_ = banner;
  shown_covering_ = adverts_.covering();
  must_paint_ = false;
  painter_->paint(in_view_, view, display_w_, display_h_, &adverts_, partial ? &area : nullptr);
  if (shot_requested_) {
    shot_requested_ = false;
    screenshot_to_data_folder();
  }
  if (partial) {
    SDL_RenderFlush(renderer_);
    SDL_UpdateWindowSurfaceRects(window_, &area, 1);
  } else {
    SDL_RenderPresent(renderer_);
  }
}

void sdl_platform::wait_for_next_frame(int fps) {
  const std::uint64_t period = 1000000000ULL / static_cast<std::uint64_t>(fps > 0 ? fps : 30);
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

void sdl_platform::advance_clock(int fps) {
  frame_clock_us_ += 1000000 / (fps > 0 ? fps : 30);
  adverts_.update();
}

bool sdl_platform::keep_problem_report(const std::string& text, std::string& where) {
  if (!keep_report_file(settings_.save_folder, text, where)) return false;
  std::fprintf(stderr, "kingdom: a problem report is in %s\n", where.c_str());
  return true;
}

bool sdl_platform::save_shot(const draw_list& frame, const view_state& view, const std::string& path) {
  painter_->paint(frame, view, display_w_, display_h_, &adverts_);
  must_paint_ = true;
  // A frame with a damaged picture is not kept: the game stops with the damage instead.
  if (!painter_->damaged_art().empty()) return true;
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
  if (!surface) {
    notice_ = kept_notice("screenshot", "");
    return;
  }
  std::string error, path;
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) != 0)
    error = SDL_GetError();
  else
    path = save_screenshot(surface, settings_.save_folder, std::time(nullptr), error);
  SDL_FreeSurface(surface);
  notice_ = kept_notice("screenshot", path);
  if (!error.empty()) std::fprintf(stderr, "kingdom: the screenshot was not saved: %s\n", error.c_str());
}

}  // namespace kingdom
