#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <utility>  // std::exchange, std::pair

#include "platform/runtime/platform.hpp"
#include "platform/sdl/letterbox.hpp"
#include "platform/sdl/sdl_painter.hpp"
#include "platform/services/file_analytics.hpp"
#include "platform/services/local_adverts.hpp"
#include "platform/storage/ini_file_storage.hpp"
#include "platform/storage/journal_file.hpp"
#include "platform/storage/screen_art.hpp"

namespace kingdom {

class sdl_audio;

// The game in a real window. The game's display is the window's drawing size at start-up; later resizes
// letterbox that display into the window, each picture painted at its size there (fit_output), on a GPU
// as without one. Touch and mouse drive the one pointer through the same letterbox, each touch taken once.
class sdl_platform : public platform {
 public:
  struct settings {
    int width = 1280, height = 720;
    std::string asset_folder, save_folder;
  };
  // Opens the window; on failure returns null and says in `error` what is missing.
  static std::unique_ptr<sdl_platform> open(const settings& s, std::string& error);
  ~sdl_platform() override;
  // Ends the process at once with `status`, once the game has stopped and its files are written: the
  // system takes the window, the sound and the memory back, with no wait for the sound device to drain
  // or for the libraries to take apart what they hold.
  [[noreturn]] static void end_process(int status);

  double display_w() const override { return display_w_; }
  double display_h() const override { return display_h_; }
  double density() const override { return adverts_.density(); }
  // SDL 2 tells no safe area: a window has none unless told (a replay of a phone's recording).
  display_insets safe_insets() const override { return insets_; }
  void set_safe_insets(const display_insets& insets) {
    insets_ = insets;
    painter_->set_safe_insets(insets);
  }
  std::int64_t now_ms() const override;
  std::uint64_t entropy() override;
  os_kind os() const override;
  void set_fullscreen(bool on) override;

  bool pump_events(input_state* live) override;
  void present(const draw_list& frame, const view_state& view) override;
  void wait_for_next_frame(int fps) override;
  void advance_clock(int fps) override;
  void restart_clock() override { frame_clock_us_ = 0; }
  bool keep_problem_report(const std::string& text, std::string& where) override;
  bool save_shot(const draw_list& frame, const view_state& view, const std::string& path) override;
  bool take_notice(std::string& words) override {
    if (notice_.empty()) return false;
    words = std::exchange(notice_, std::string());
    return true;
  }

  const std::string& damaged_art() const override { return painter_->damaged_art(); }

  image_registry& images() override { return images_; }
  ini_storage& device_storage() override { return storage_; }
  journal_store& journal() override { return journal_; }
  void show_progress(double share) override;
  audio_service& audio() override;
  advert_service& adverts() override { return adverts_; }
  analytics_service& device_analytics() override { return analytics_; }

  // The window, for a test that resizes it as a player does.
  SDL_Window* window() const { return window_; }
  local_adverts& local_advert_service() { return adverts_; }
  file_analytics& local_analytics() { return analytics_; }

 private:
  sdl_platform(const settings& s);
  void toggle_fullscreen();
  // Display pixels per density-independent pixel: how large a phone draws a banner.
  double display_density() const;
  void screenshot_to_data_folder();
  // Drawing in software: where the display lies in the window's pixels now, told to the painter.
  void fit_output();
  // The pointer's place from a point of the window in its points, as SDL tells the mouse.
  void mouse_to_display(int window_x, int window_y, input_state& live) const;
  // The pointer's place from a point given as a share of the window, as SDL tells a finger.
  void to_display(double share_x, double share_y, input_state& live) const;
  // Waits until every picture of the frame in view has its texture, showing a loading bar if that takes
  // long; then asks for what the screen shown and the screens after it need.
  void prepare_art();
  void show_loading_bar(double share);
  // The part of the display where the frame in view differs from the one shown, when only images and
  // bars moved and the window shows the display unscaled; false when the whole frame must be painted.
  bool changed_area(const view_state& view, SDL_Rect& area) const;

  settings settings_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  double display_w_ = 0, display_h_ = 0;
  bool touch_device_ = false;
  bool hidden_ = false;
  std::uint64_t next_frame_ns_ = 0;
  std::int64_t frame_clock_us_ = 0;
  image_registry images_;
  ini_file_storage storage_;
  journal_file journal_;
  std::unique_ptr<sdl_audio> audio_;
  local_adverts adverts_;
  file_analytics analytics_;
  std::unique_ptr<sdl_painter> painter_;
  screen_art screens_;
  int screen_ = -1;
  int presents_ = 0;
  bool shot_requested_ = false;
  std::string notice_;        // what F12 kept, for the game's toast
  SDL_FingerID finger_ = -1;  // the finger that is the pointer, -1 while none is down
  // What of a frame lies in the view, and the last one shown, so that a frame that shows nothing new is
  // not painted again.
  draw_list in_view_, shown_;
  view_state shown_view_;
  std::pair<int, int> shown_banner_{-1, -1};
  bool shown_covering_ = false;
  bool must_paint_ = true;
  // Drawing in software straight into the window's pixels, a frame can show just what changed.
  bool partial_present_ = false;
  display_insets insets_;
  // The window's size in pixels and where the display lies in it.
  int output_w_ = 0, output_h_ = 0;
  int windowed_w_ = 0, windowed_h_ = 0;  // the window's size before it went full screen
  letterbox box_;
};

}  // namespace kingdom
