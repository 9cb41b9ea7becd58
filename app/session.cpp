#include "app/session.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>

#include "frontend/continue_button.hpp"
#include "frontend/tutorial.hpp"
#include "shell/scenes.hpp"

namespace kingdom {

session::session(platform& host, local_adverts& adverts, file_analytics& analytics, bool live_input)
    : host_(host), adverts_(adverts), analytics_(analytics), rt_(host), live_(live_input) {
  register_scenes(rt_);
}

session::~session() {
  if (frame_log_) std::fclose(frame_log_);
}

bool session::log_frames_to(const std::string& path) {
  if (frame_log_) std::fclose(frame_log_);
  frame_log_ = std::fopen(path.c_str(), "w");
  return frame_log_ != nullptr;
}

void session::start(start_mode mode) {
  // The world scene is entered as the menu leaves it: after the intro with the tutorial, or after the
  // continue button with its marker. Both are made while the menu's landscape view is current.
  view_state& v = rt_.view();
  const double w = std::round(host_.display_w()), h = std::round(host_.display_h());
  v.w = v.port_w = std::max(w, h);
  v.h = v.port_h = std::min(w, h);
  switch (mode) {
    case start_mode::menu:
      rt_.start_scene(menu_scene);
      return;
    case start_mode::new_game:
      rt_.create<tutorial>(0, 0).persistent = true;
      break;
    case start_mode::continue_game: {
      auto& marker = rt_.create<continue_button>(v.w / 2, v.h * 0.7);
      marker.visible = false;
      marker.persistent = true;
      break;
    }
  }
  rt_.start_scene(main_map_scene);
}

namespace {
std::int64_t wall_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}
}  // namespace

void session::frame() {
  const std::int64_t started = frame_log_ ? wall_ns() : 0;
  if (!host_.pump_events(live_ ? &input_ : nullptr)) {
    // Closing is heard whoever drives the input; this last frame still runs and keeps the progress.
    closed_ = true;
    input_.entering_background = true;
  }
  if (recorder_) recorder_->frame(input_);
  input_state seen = input_;
  // A shown interstitial covers the game: the pointer is its, and a tap closes it.
  if (adverts_.covering()) {
    if (input_.pointer.released) adverts_.take_tap();
    seen.pointer = button_state{};
  }
  rt_.run_frame(seen);
  host_.present(rt_.last_frame(), rt_.view());
  if (!first_frame_file_.empty()) {
    std::ofstream(first_frame_file_) << wall_ns() << '\n';
    first_frame_file_.clear();
  }
  if (frame_log_)
    std::fprintf(frame_log_, "%lld %lld\n", static_cast<long long>(started),
                 static_cast<long long>(wall_ns() - started));
  // The last frame of a game that has ended waits for no next one.
  if (!stopped()) host_.wait_for_next_frame(rt_.fps());
  input_.settle();
}

}  // namespace kingdom
