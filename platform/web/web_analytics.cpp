/*
 * Sends each event two ways: into the run's own record first, then to the page through a
 * JavaScript bridge.
 */
#include "platform/web/web_analytics.hpp"

#include <emscripten.h>

#include <string>

namespace kingdom {

namespace {
// clang-format off
EM_JS(void, web_analytics_event, (const char* category, const char* action), {
  KingdomWeb.analyticsEvent(UTF8ToString(category), UTF8ToString(action));
});
// clang-format on
}  // namespace

void web_analytics::send_event(std::string_view category, std::string_view action) {
  record_.send_event(category, action);
  // A string_view need not end in a zero byte; these copies do, and they live until the call
  // returns.
  web_analytics_event(std::string(category).c_str(), std::string(action).c_str());
}

}  // namespace kingdom
