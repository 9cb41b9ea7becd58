#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/services.hpp"
#include "platform/storage/memory_storage.hpp"

namespace kingdom {

// The storage a session's game sees: the device's, or, while a resume journal replays, files in memory,
// so that a replay never writes the player's files. Before each write of the saved game on the device it
// calls the session back: the journal that replays up to that save must be on the device before the save
// is, or a kill between the two would leave a saved game that no journal made.
class session_storage : public ini_storage {
 public:
  explicit session_storage(ini_storage& device) : device_(device) {}

  // From now on, until `end_replay`, the game's files are these.
  void begin_replay(memory_storage files) {
    replay_files_ = std::move(files);
    replay_saves_.clear();
    replaying_ = true;
  }
  void end_replay() {
    replaying_ = false;
    replay_files_ = memory_storage();
  }
  // Called as the device's saved game is about to be written (not while a replay plays).
  void call_before_save(std::function<void()> call) { before_save_ = std::move(call); }
  // Every saved game the replay wrote, in order.
  const std::vector<std::string>& replay_saves() const { return replay_saves_; }
  bool replaying() const { return replaying_; }

  bool exists(std::string_view file) override { return files().exists(file); }
  void remove(std::string_view file) override { files().remove(file); }
  void open(std::string_view file, bool fresh = false) override;
  void write_real(std::string_view section, std::string_view key, double value) override {
    files().write_real(section, key, value);
  }
  double read_real(std::string_view section, std::string_view key, double fallback) override {
    return files().read_real(section, key, fallback);
  }
  bool has_section(std::string_view section) override { return files().has_section(section); }
  void close() override;
  std::string damage(std::string_view file) override { return files().damage(file); }
  bool stored_text(std::string_view file, std::string& text) override {
    return files().stored_text(file, text);
  }
  std::string write_failure() const override {
    return replaying_ ? replay_files_.write_failure() : device_.write_failure();
  }
  // A commit the device refused after the write was taken (a page's store): a replay's files never fail.
  std::string late_write_failure() override { return replaying_ ? "" : device_.late_write_failure(); }

 private:
  ini_storage& files() { return replaying_ ? static_cast<ini_storage&>(replay_files_) : device_; }

  ini_storage& device_;
  memory_storage replay_files_;
  std::vector<std::string> replay_saves_;
  bool replaying_ = false;
  std::function<void()> before_save_;
  bool writing_save_ = false;
};

}  // namespace kingdom
