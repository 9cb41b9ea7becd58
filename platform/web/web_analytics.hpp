#pragma once

#include "platform/runtime/services.hpp"
#include "platform/services/file_analytics.hpp"

namespace kingdom {

// Our own analytics layer in the page: each event is kept in the page's localStorage (a list the next
// visit still has) and printed to the console. The tracking identifier is never written or printed.
class web_analytics : public analytics_service {
 public:
  web_analytics() : record_("") {}

  void initialise(std::string_view tracking_id, int value) override {
    record_.initialise(tracking_id, value);
  }
  void send_event(std::string_view category, std::string_view action) override;

  // The events of this run, as the state dump lists them.
  file_analytics& record() { return record_; }

 private:
  file_analytics record_;  // with no file: it only keeps the run's events
};

}  // namespace kingdom
