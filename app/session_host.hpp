#pragma once

#include <string>

#include "platform/runtime/platform.hpp"
#include "platform/services/file_analytics.hpp"
#include "platform/storage/memory_storage.hpp"

namespace kingdom {

// The machine as a session's game sees it: the real one, except while a resume journal replays. Then
// nothing is shown or waited for, the saves go to memory (the player's files stay as they are), problem
// reports are not kept and analytics events are kept only in memory, for they were sent when the session
// was first played. It also notes every write of the saved game, a save point that the journal must reach
// the device with.
class session_host : public platform, private ini_storage {
 public:
  session_host(platform& real, file_analytics& analytics) : real_(real), analytics_(analytics) {}

  // From now on, until `end_replay`, the game replays with these files as its storage.
  void begin_replay(memory_storage files);
  void end_replay();
  bool replaying() const { return replaying_; }
  memory_storage& replay_files() { return replay_files_; }
  // Whether the saved game was written since the last call.
  bool take_save_point() {
    const bool saved = saved_;
    saved_ = false;
    return saved;
  }
  platform& real() { return real_; }

  double display_w() const override { return real_.display_w(); }
  double display_h() const override { return real_.display_h(); }
  double density() const override { return real_.density(); }
  display_insets safe_insets() const override { return real_.safe_insets(); }
  std::int64_t now_ms() const override { return real_.now_ms(); }
  std::uint64_t entropy() override { return real_.entropy(); }
  os_kind os() const override { return real_.os(); }
  void set_fullscreen(bool on) override {
    if (!replaying_) real_.set_fullscreen(on);
  }
  bool pump_events(input_state* live) override { return real_.pump_events(replaying_ ? nullptr : live); }
  void present(const draw_list& frame, const view_state& view) override {
    if (!replaying_) real_.present(frame, view);
  }
  void wait_for_next_frame(int fps) override {
    if (!replaying_) real_.wait_for_next_frame(fps);
  }
  void advance_clock(int fps) override { real_.advance_clock(fps); }
  void restart_clock() override { real_.restart_clock(); }
  bool keep_problem_report(const std::string& text, std::string& where) override;
  bool save_shot(const draw_list& frame, const view_state& view, const std::string& path) override {
    return real_.save_shot(frame, view, path);
  }
  std::string damaged_art() const override { return real_.damaged_art(); }
  void show_progress(double share) override { real_.show_progress(share); }

  image_registry& images() override { return real_.images(); }
  ini_storage& storage() override { return *this; }
  journal_store& journal() override { return real_.journal(); }
  audio_service& audio() override { return real_.audio(); }
  advert_service& adverts() override { return real_.adverts(); }
  analytics_service& analytics() override;

 private:
  ini_storage& files() { return replaying_ ? static_cast<ini_storage&>(replay_files_) : real_.storage(); }

  // The storage the game sees.
  bool exists(std::string_view file) override { return files().exists(file); }
  void remove(std::string_view file) override { files().remove(file); }
  void open(std::string_view file, bool fresh = false) override;
  void write_real(std::string_view section, std::string_view key, double value) override {
    files().write_real(section, key, value);
  }
  double read_real(std::string_view section, std::string_view key, double fallback) override {
    return files().read_real(section, key, fallback);
  }
  void close() override;
  std::string damage(std::string_view file) override { return files().damage(file); }
  bool stored_text(std::string_view file, std::string& text) override {
    return files().stored_text(file, text);
  }
  std::string write_failure() const override;

  platform& real_;
  file_analytics& analytics_;
  memory_storage replay_files_;
  bool replaying_ = false;
  bool writing_save_ = false, saved_ = false;
};

}  // namespace kingdom
