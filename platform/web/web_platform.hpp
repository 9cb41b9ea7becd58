#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "platform/runtime/platform.hpp"
#include "platform/services/local_adverts.hpp"
#include "platform/web/web_analytics.hpp"
#include "platform/web/web_audio.hpp"
#include "platform/web/web_journal.hpp"
#include "platform/web/web_painter.hpp"
#include "platform/web/web_storage.hpp"

namespace kingdom {

// The game in a browser page (kingdom_web.js is its other half). The game's display is the page's
// landscape size scaled so that its shorter side is 720, letterboxed into the canvas at the screen's pixel
// density; the first finger or the mouse is the pointer; saves live in the page's IndexedDB; frames
// are paced to the game's own rate on the page's animation frames.
class web_platform : public platform {
 public:
  struct settings {
    bool fixed_seed = false;
    std::uint64_t seed = 0;
  };
  // The settings the page was opened with (?seed=N, ?record=1).
  static settings from_page(bool* record);

  explicit web_platform(const settings& s);

  double display_w() const override { return display_w_; }
  double display_h() const override { return display_h_; }
  double density() const override { return adverts_.density(); }
  display_insets safe_insets() const override { return insets_; }
  std::int64_t now_ms() const override;
  std::uint64_t entropy() override;
  os_kind os() const override { return os_; }
  void set_fullscreen(bool on) override;
  std::string storage_note() const override;
  bool update_ready() override;
  void take_update() override;

  bool pump_events(input_state* live) override;
  void present(const draw_list& frame, const view_state& view) override;
  // The page's animation frames pace the game (see animation_frame).
  void wait_for_next_frame(int) override {}
  // A resumed game's replay runs in slices of this much real time, each a task of the page's own, so that
  // the page draws the bar and answers between them (no task near the browser's 50 ms, even on a phone
  // four times slower than this machine).
  std::int64_t replay_slice_ns() const override { return 16'000'000; }
  // The page's loading card, its bar at `share`; the next frame painted takes it away.
  void show_progress(double share) override;
  void advance_clock(int fps) override;
  void restart_clock() override { frame_clock_us_ = 0; }
  // Downloads the report as a file: a page keeps no files of its own.
  bool keep_problem_report(const std::string& text, std::string& where) override;
  // A page cannot write files; the browser's own screenshots serve.
  bool save_shot(const draw_list&, const view_state&, const std::string&) override { return false; }

  image_registry& images() override { return images_; }
  ini_storage& device_storage() override { return storage_; }
  journal_store& journal() override { return journal_; }
  audio_service& audio() override { return audio_; }
  advert_service& adverts() override { return adverts_; }
  analytics_service& device_analytics() override { return analytics_; }

  local_adverts& local_advert_service() { return adverts_; }
  file_analytics& local_analytics() { return analytics_.record(); }
  bool manifest_loaded() const { return manifest_loaded_; }
  const settings& config() const { return settings_; }

  // Runs the game on the page's animation frames, paced to `fps()` frames a second: `frames(n)` runs n game
  // frames and paints the last, until it returns false. While `busy()` (a replay in slices), the page
  // calls `frames(1)` in tasks of their own, one after the other, instead. Returns at once; the page
  // calls back.
  void run(std::function<bool(int)> frames, std::function<int()> fps, std::function<bool()> busy);
  // What the page may ask of the game: its state as JSON, and the input recorded so far as a script.
  void expose(std::function<std::string()> dump, std::function<std::string()> finish_recording,
              std::function<std::string()> problem_report);

  // Called from the page.
  // Runs the frames due, if any; returns whether it did.
  bool animation_frame(double now_ms);
  void frame_now() { run_frames(1); }
  // The page's task for the next slice of a long piece of work.
  void work() {
    working_ = false;
    run_frames(1);
  }
  std::string dump() const { return dump_ ? dump_() : std::string("{}"); }
  std::string finish_recording() const { return finish_recording_ ? finish_recording_() : std::string(); }
  std::string problem_report() const { return problem_report_ ? problem_report_() : std::string(); }
  void image_ready(int id, int texture) {
    painter_.image_ready(id, texture);
    must_paint_ = true;
  }
  // The canvas changed size or came back into sight: the next frame paints whatever it shows.
  void repaint() { must_paint_ = true; }

 private:
  settings settings_;
  double display_w_ = 1280, display_h_ = 720;
  display_insets insets_;  // read from the page every frame: turning the phone moves the notch
  os_kind os_ = os_kind::desktop;
  std::int64_t frame_clock_us_ = 0;
  double next_frame_ms_ = 0;
  image_registry images_;
  bool manifest_loaded_ = false;
  web_storage storage_;
  web_journal journal_;
  web_audio audio_;
  local_adverts adverts_;
  web_analytics analytics_;
  web_painter painter_;
  void run_frames(int count);
  // Paints the last frame run, once its pictures are there.
  void show_in_view();

  std::function<bool(int)> frame_;
  std::function<int()> fps_;
  std::function<bool()> busy_;
  bool working_ = false;          // a task of the page's for the next slice is on its way
  bool progress_shown_ = false;   // the loading card covers the game
  double progress_moved_ms_ = 0;  // when its bar last moved
  std::function<std::string()> dump_, finish_recording_, problem_report_;
  bool running_ = false;
  // What of a frame lies in the view, and the last one shown, so that a frame that shows nothing new is
  // not painted again.
  draw_list in_view_, shown_;
  view_state in_view_view_, shown_view_;
  // The last frame waits for its pictures (since when, or -1) before it is painted.
  bool holding_ = false;
  double waiting_since_ms_ = -1;
  std::pair<int, int> shown_banner_{-1, -1};
  bool shown_covering_ = false;
  bool must_paint_ = true;
};

}  // namespace kingdom
