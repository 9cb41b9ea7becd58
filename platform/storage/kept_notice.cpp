/*
 * Cuts a path down to the part after its last slash, and says "not kept" for an empty one.
 */
#include "platform/storage/kept_notice.hpp"

namespace kingdom {

std::string kept_notice(const std::string& what, const std::string& path) {
  if (path.empty()) return what + " not kept";
  const std::size_t slash = path.find_last_of('/');
  return what + " kept: " + (slash == std::string::npos ? path : path.substr(slash + 1));
}

}  // namespace kingdom
