#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/runtime/platform.hpp"
#include "platform/services/file_analytics.hpp"
#include "platform/services/local_adverts.hpp"
#include "platform/services/silent_audio.hpp"
#include "platform/storage/ini_file_storage.hpp"
#include "platform/storage/journal_file.hpp"

namespace kingdom {

// No window and no sound: frames run as fast as they can on a virtual clock that moves on by exactly
// 1000 / frame rate ms a frame. Drawing is only recorded; a screenshot rasterises the last frame with
// SDL's software renderer, which needs no video device.
class headless_platform : public platform {
 public:
  headless_platform(double display_w, double display_h, std::string asset_folder, std::string save_folder);
  ~headless_platform() override;

  double display_w() const override { return display_w_; }
  double display_h() const override { return display_h_; }
  double density() const override { return adverts_.density(); }
  display_insets safe_insets() const override { return insets_; }
  // A phone's notch and rounded corners, for tests and tours.
  void set_safe_insets(const display_insets& insets) { insets_ = insets; }
  std::int64_t now_ms() const override { return clock_us_ / 1000; }
  std::uint64_t entropy() override;
  os_kind os() const override { return os_kind::desktop; }
  void set_fullscreen(bool) override {}

  // A page's slicing of a resumed game's replay, for tests: 0 (the default) plays it all at once.
  std::int64_t replay_slice_ns() const override { return replay_slice_ns_; }
  void set_replay_slice_ns(std::int64_t ns) { replay_slice_ns_ = ns; }

  bool pump_events(input_state*) override { return true; }
  void present(const draw_list&, const view_state&) override {}
  void wait_for_next_frame(int) override { ++frames_shown_; }
  void advance_clock(int fps) override;
  void restart_clock() override { clock_us_ = 0; }
  bool keep_problem_report(const std::string& text, std::string& where) override;
  // How many frames were shown: a battle played faster shows fewer than it runs.
  long long frames_shown() const { return frames_shown_; }
  // A shot that meets a damaged picture is not written: the game stops with the damage instead.
  bool save_shot(const draw_list& frame, const view_state& view, const std::string& path) override;
  const std::string& damaged_art() const override { return damaged_art_; }
  // A machine has none of a page's storage notes or updates; a test sets them as a page would have them.
  std::string storage_note() const override { return storage_note_; }
  void set_storage_note(std::string note) { storage_note_ = std::move(note); }
  bool update_ready() override { return update_ready_; }
  void set_update_ready(bool ready) { update_ready_ = ready; }
  void take_update() override { ++updates_taken_; }
  int updates_taken() const { return updates_taken_; }

  image_registry& images() override { return images_; }
  ini_storage& device_storage() override { return storage_; }
  journal_store& journal() override { return journal_; }
  audio_service& audio() override { return audio_; }
  advert_service& adverts() override { return adverts_; }
  analytics_service& device_analytics() override { return analytics_; }

  local_adverts& local_advert_service() { return adverts_; }
  file_analytics& local_analytics() { return analytics_; }
  bool manifest_loaded() const { return manifest_loaded_; }

 private:
  double display_w_, display_h_;
  display_insets insets_;
  std::string asset_folder_, save_folder_;
  long long frames_shown_ = 0;
  std::int64_t clock_us_ = 0;
  std::int64_t replay_slice_ns_ = 0;
  image_registry images_;
  bool manifest_loaded_ = false;
  ini_file_storage storage_;
  journal_file journal_;
  silent_audio audio_;
  local_adverts adverts_;
  file_analytics analytics_;
  std::string damaged_art_;
  std::string storage_note_;
  bool update_ready_ = false;
  int updates_taken_ = 0;
};

}  // namespace kingdom
