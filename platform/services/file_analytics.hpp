#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/services.hpp"

namespace kingdom {

// Analytics events appended as JSON lines to a file of the data folder (or, with no path, only kept). The
// tracking identifier is kept only to tag nothing: it is never written, printed or logged.
class file_analytics : public analytics_service {
 public:
  explicit file_analytics(std::string path) : path_(std::move(path)) {}

  void initialise(std::string_view tracking_id, int value) override;
  void send_event(std::string_view category, std::string_view action) override;

  // While on, events are kept in memory and not written: a replayed session's were written when it was
  // first played.
  void keep_in_memory_only(bool on) { memory_only_ = on; }
  bool initialised() const { return initialised_; }
  const std::vector<std::pair<std::string, std::string>>& events() const { return events_; }

 private:
  std::string path_;
  bool initialised_ = false;
  bool memory_only_ = false;
  std::vector<std::pair<std::string, std::string>> events_;
};

}  // namespace kingdom
