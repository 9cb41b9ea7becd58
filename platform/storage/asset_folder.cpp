/*
 * Looks for the assets relative to the running binary's own path, so the working directory does
 * not matter.
 */
#include "platform/storage/asset_folder.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>

namespace kingdom {

namespace {
bool has_manifest(const std::string& folder) {
  struct stat st {};
  return ::stat((folder + "/images.tsv").c_str(), &st) == 0;
}
}  // namespace

std::string find_asset_folder() {
  char exe[PATH_MAX];
  const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return "";
  // readlink adds no terminator, which is why one byte of the buffer was held back.
  exe[n] = '\0';
  std::string dir(exe);
  dir = dir.substr(0, dir.rfind('/'));
  for (const std::string& candidate : {dir + "/assets", dir + "/../share/small-kingdom/assets"})
    if (has_manifest(candidate)) return candidate;
  return "";
}

}  // namespace kingdom
