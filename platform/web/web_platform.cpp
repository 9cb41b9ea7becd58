#include "platform/web/web_platform.hpp"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/runtime/view_culling.hpp"

namespace kingdom {

namespace {
web_platform* the_platform = nullptr;

// The most game frames one animation frame runs to catch up (at 30 a second, 133 ms of late frames),
// and the lateness past which the count starts again.
constexpr int most_frames_caught_up = 4;
constexpr double stall_ms = 250;
// How long the game waits for a screen's pictures before it goes on and draws them as they come.
constexpr double longest_wait_ms = 3000;

// What the page's input handlers gathered since the last frame, as the page writes it.
struct page_input {
  double x = 0, y = 0;
  int pointer_pressed = 0, pointer_released = 0, pointer_held = 0;
  int escape_pressed = 0, escape_released = 0, back_pressed = 0, back_released = 0;
  int background = 0;
};

// clang-format off
// 0: the display's width, 1: its height, 2: the page's shorter side in CSS pixels.
EM_JS(double, web_display, (int which), {
  return which === 0 ? KingdomWeb.displayW : which === 1 ? KingdomWeb.displayH : KingdomWeb.shortSide;
});
EM_JS(int, web_os, (), {
  return KingdomWeb.osKind();
});
EM_JS(double, web_setting, (const char* name), {
  const v = KingdomWeb.setting(UTF8ToString(name));
  return v === null ? -1 : v;
});
EM_JS(void, web_take_input, (page_input* input), {
  KingdomWeb.takeInput(input, HEAPF64, HEAP32);
});
// The page's safe area as insets from the display's edges, in display units: left, top, right, bottom.
EM_JS(void, web_safe_insets, (double* out), {
  KingdomWeb.safeInsets(out, HEAPF64);
});
EM_JS(void, web_want_fullscreen, (int on), {
  KingdomWeb.wantFullscreen(on !== 0);
});
EM_JS(double, web_random, (), {
  const a = new Uint32Array(2);
  crypto.getRandomValues(a);
  return a[0] * 4294967296 + a[1];
});
EM_JS(void, web_start_loop, (), {
  KingdomWeb.startLoop();
});
EM_JS(void, web_frame_shown, (int complete), {
  KingdomWeb.frameShown(complete !== 0);
});
// A task of its own for the next slice of a long piece of work (the page calls kingdom_work).
EM_JS(void, web_work_soon, (), {
  KingdomWeb.workSoon();
});
// The loading card with its bar at `share` (0 to 1), or away when `share` is below 0.
EM_JS(void, web_work_progress, (double share), {
  KingdomWeb.workProgress(share);
});
EM_JS(void, web_game_ended, (), {
  KingdomWeb.gameEnded();
});
EM_JS(void, web_download_report, (const char* text), {
  KingdomWeb.downloadReport(UTF8ToString(text));
});
// The line the menu says of where the game is kept, or null; the caller frees it.
EM_JS(char*, web_storage_note, (), {
  const note = KingdomWeb.storageNote();
  if (!note) return 0;
  const size = lengthBytesUTF8(note) + 1;
  const at = _malloc(size);
  stringToUTF8(note, at, size);
  return at;
});
EM_JS(int, web_update_ready, (), {
  return KingdomWeb.updateReady() ? 1 : 0;
});
EM_JS(void, web_take_update, (), {
  KingdomWeb.takeUpdate();
});
// clang-format on
}  // namespace

std::string web_platform::storage_note() const {
  char* note = web_storage_note();
  if (!note) return "";
  std::string text = note;
  std::free(note);
  return text;
}

bool web_platform::update_ready() {
  return web_update_ready() != 0;
}

void web_platform::take_update() {
  web_take_update();
}

web_platform::settings web_platform::from_page(bool* record) {
  settings s;
  const double seed = web_setting("seed");
  if (seed >= 0) {
    s.fixed_seed = true;
    s.seed = static_cast<std::uint64_t>(seed);
  }
  *record = web_setting("record") > 0;
  return s;
}

web_platform::web_platform(const settings& s)
    : settings_(s), adverts_([this] { return now_ms(); }, false), painter_(images_) {
  the_platform = this;
  display_w_ = web_display(0);
  display_h_ = web_display(1);
  // A banner is 320 x 50 CSS pixels, as a phone's real one: the display's units per CSS pixel.
  adverts_.set_density(display_h_ / web_display(2));
  const int os = web_os();
  os_ = os == 1 ? os_kind::ios : os == 2 ? os_kind::android : os_kind::desktop;
  // The manifest and the screens' pictures are packed into the game itself; the pictures come from the
  // page.
  manifest_loaded_ = images_.load_manifest("/assets/images.tsv");
  painter_.sheets().load_screens("/assets/screens.tsv", images_);
  double insets[4] = {0, 0, 0, 0};
  web_safe_insets(insets);
  insets_ = {insets[0], insets[1], insets[2], insets[3]};
  painter_.set_safe_insets(insets_);
}

std::int64_t web_platform::now_ms() const {
  // Frame time, not the page's clock: a session's deadlines fall on the same frames when a recording or a
  // problem report replays it headless.
  return frame_clock_us_ / 1000;
}

std::uint64_t web_platform::entropy() {
  return static_cast<std::uint64_t>(web_random());
}

void web_platform::set_fullscreen(bool on) {
  // A page may go full screen only in answer to a tap: the page does it at the first one.
  web_want_fullscreen(on ? 1 : 0);
}

bool web_platform::pump_events(input_state* live) {
  page_input in;
  web_take_input(&in);
  double insets[4] = {0, 0, 0, 0};
  web_safe_insets(insets);
  const display_insets now{insets[0], insets[1], insets[2], insets[3]};
  if (now.left != insets_.left || now.top != insets_.top || now.right != insets_.right ||
      now.bottom != insets_.bottom) {
    insets_ = now;
    painter_.set_safe_insets(now);
    must_paint_ = true;
  }
  if (!live) return true;
  live->raw_x = in.x;
  live->raw_y = in.y;
  if (in.pointer_pressed) live->pointer.pressed = true;
  if (in.pointer_released) live->pointer.released = true;
  live->pointer.held = in.pointer_held != 0;
  if (in.escape_pressed) live->escape.pressed = live->escape.held = true;
  if (in.escape_released) {
    live->escape.released = true;
    live->escape.held = false;
  }
  if (in.back_pressed) live->back.pressed = live->back.held = true;
  if (in.back_released) {
    live->back.released = true;
    live->back.held = false;
  }
  if (in.background) live->entering_background = true;
  return true;
}

void web_platform::present(const draw_list& frame, const view_state& view) {
  in_view_.clear();
  for (const draw_command& c : frame.commands())
    if (may_show(c, images_, view, display_w_, display_h_, insets_)) in_view_.copy_command(frame, c);
  in_view_view_ = view;
  show_in_view();
}

void web_platform::show_in_view() {
  // A screen shows once its pictures are there: until then the game waits (no frames run, see
  // animation_frame) and the frame before stays on the page, as a window waits for its sheets. A
  // picture that takes too long is drawn when it comes.
  if (!painter_.sheets().all_there(in_view_)) {
    const double now = emscripten_get_now();
    if (waiting_since_ms_ < 0) waiting_since_ms_ = now;
    if (now - waiting_since_ms_ < longest_wait_ms) {
      holding_ = true;
      // The thin loading strip, once the wait shows.
      if (now - waiting_since_ms_ > 150) web_frame_shown(0);
      return;
    }
  } else {
    waiting_since_ms_ = -1;
  }
  holding_ = false;
  // What the near screens draw is fetched while this one shows.
  painter_.sheets().after_frame(in_view_);
  const auto& placed = adverts_.banner();
  const std::pair<int, int> banner = placed ? std::make_pair(placed->x, placed->y) : std::make_pair(-1, -1);
  const view_state& view = in_view_view_;
  // A frame that shows nothing new is not painted again, unless pictures it lacked have come since.
  if (!must_paint_ && view == shown_view_ && banner == shown_banner_ &&
      adverts_.covering() == shown_covering_ && in_view_ == shown_)
    return;
  shown_ = in_view_;
  shown_view_ = view;
  shown_banner_ = banner;
  shown_covering_ = adverts_.covering();
  if (progress_shown_) {
    progress_shown_ = false;
    web_work_progress(-1);
  }
  const bool complete = painter_.paint(in_view_, view, display_w_, display_h_, &adverts_);
  must_paint_ = !complete;
  web_frame_shown(complete ? 1 : 0);
}

void web_platform::advance_clock(int fps) {
  frame_clock_us_ += 1000000 / (fps > 0 ? fps : 30);
  adverts_.update();
}

bool web_platform::keep_problem_report(const std::string& text, std::string& where) {
  web_download_report(text.c_str());
  where = "your downloads";
  return true;
}

void web_platform::show_progress(double share) {
  // The bar moves ten times a second at most, its own transition smoothing it: each move costs the page
  // a frame of its own to draw between two slices, which the replay waits for.
  const double now = emscripten_get_now();
  if (progress_shown_ && now - progress_moved_ms_ < 100) return;
  progress_moved_ms_ = now;
  progress_shown_ = true;
  web_work_progress(std::clamp(share, 0.0, 1.0));
  // The frame after the card is painted whole, whatever the card covered.
  must_paint_ = true;
}

void web_platform::run(std::function<bool(int)> frames, std::function<int()> fps,
                       std::function<bool()> busy) {
  frame_ = std::move(frames);
  fps_ = std::move(fps);
  busy_ = std::move(busy);
  running_ = true;
  web_start_loop();
}

void web_platform::expose(std::function<std::string()> dump, std::function<std::string()> finish_recording,
                          std::function<std::string()> problem_report) {
  dump_ = std::move(dump);
  finish_recording_ = std::move(finish_recording);
  problem_report_ = std::move(problem_report);
}

bool web_platform::animation_frame(double now) {
  // The slices of a long piece of work run in tasks of their own (see run_frames), not at the frames' pace.
  if (!running_ || working_) return false;
  if (holding_) {
    // The frame shown next waits for its pictures; a short wait is caught up after, as late frames are.
    show_in_view();
    return !holding_;
  }
  const int rate = fps_ ? fps_() : 30;
  const double period = 1000.0 / (rate > 0 ? rate : 30);
  // A frame is due every period on the millisecond clock; a display refreshing faster waits. When
  // animation frames come late (a slow GPU), the frames owed since run one after the other and only the
  // last is painted, a few at most, so that the game keeps its pace while the processor can. After a
  // stall (a hidden tab, a long wait) the count starts again instead. A frame may come up to 2 ms early:
  // animation frames arrive at the display's rate, not ours.
  if (next_frame_ms_ == 0 || now - next_frame_ms_ > stall_ms) next_frame_ms_ = now;
  if (now + 2 < next_frame_ms_) return false;
  const int owed = 1 + static_cast<int>((now + 2 - next_frame_ms_) / period);
  const int count = std::min(owed, most_frames_caught_up);
  // Beyond the few, what is owed is let go: the game slows rather than running ever further behind.
  next_frame_ms_ = owed > count ? now + period : next_frame_ms_ + count * period;
  run_frames(count);
  return true;
}

void web_platform::run_frames(int count) {
  if (!running_) return;
  if (!frame_(count)) {
    running_ = false;
    web_game_ended();
    return;
  }
  // Work in slices goes on in the page's tasks, one after the other: the browser draws and hears the
  // player between them.
  if (busy_ && busy_() && !working_) {
    working_ = true;
    web_work_soon();
  }
}

}  // namespace kingdom

using kingdom::the_platform;

extern "C" {
EMSCRIPTEN_KEEPALIVE int kingdom_animation_frame(double now_ms) {
  return the_platform && the_platform->animation_frame(now_ms) ? 1 : 0;
}
// The page is about to be hidden or closed: one frame runs at once with the background edge, which the
// page has set, so that the game can save before the page stops.
EMSCRIPTEN_KEEPALIVE void kingdom_frame_now() {
  if (the_platform) the_platform->frame_now();
}
// The next slice of a long piece of work, in a task of its own.
EMSCRIPTEN_KEEPALIVE void kingdom_work() {
  if (the_platform) the_platform->work();
}
EMSCRIPTEN_KEEPALIVE void kingdom_image_ready(int id, int texture) {
  if (the_platform) the_platform->image_ready(id, texture);
}
EMSCRIPTEN_KEEPALIVE void kingdom_repaint() {
  if (the_platform) the_platform->repaint();
}
// The game's state as the headless --dump writes it; the caller frees the text.
EMSCRIPTEN_KEEPALIVE char* kingdom_dump() {
  const std::string text = the_platform ? the_platform->dump() : std::string("{}");
  char* out = static_cast<char*>(std::malloc(text.size() + 1));
  if (out) std::memcpy(out, text.c_str(), text.size() + 1);
  return out;
}
// The problem report of the session so far (the page downloads it); the caller frees the text.
EMSCRIPTEN_KEEPALIVE char* kingdom_problem_report() {
  const std::string text = the_platform ? the_platform->problem_report() : std::string();
  char* out = static_cast<char*>(std::malloc(text.size() + 1));
  if (out) std::memcpy(out, text.c_str(), text.size() + 1);
  return out;
}
EMSCRIPTEN_KEEPALIVE char* kingdom_finish_recording() {
  const std::string text = the_platform ? the_platform->finish_recording() : std::string();
  char* out = static_cast<char*>(std::malloc(text.size() + 1));
  if (out) std::memcpy(out, text.c_str(), text.size() + 1);
  return out;
}
}
