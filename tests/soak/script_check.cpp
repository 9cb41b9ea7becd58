/*
 * Feeds arbitrary bytes to two readers of the game and tells a proper refusal from a fault. A
 * script is first passed through the header and saved-game parsers, then rewritten by tamed() and
 * run on a headless new game, whose invariants are checked at the end. A manifest goes through a
 * file into an image registry, against which the sheets are checked at both densities. Both share
 * one scratch folder per process.
 */
#include "tests/soak/script_check.hpp"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/options.hpp"
#include "app/report_format.hpp"
#include "app/script_runner.hpp"
#include "app/session.hpp"
#include "platform/headless/headless_platform.hpp"
#include "platform/runtime/image_registry.hpp"
#include "platform/storage/sheet_check.hpp"
#include "tests/soak/invariants.hpp"

namespace kingdom {

namespace {
// Far more than a fuzzer's input needs to reach every command, and small enough that no input runs long.
constexpr std::size_t longest_script = 4096;
constexpr const char* frames_cut = "3";

std::string scratch_folder() {
  static const std::string folder = [] {
    char pattern[] = "/tmp/kingdom-script-check-XXXXXX";
    return std::string(mkdtemp(pattern));
  }();
  return folder;
}

// The script with its long waits cut short and its files put in the scratch folder.
std::string tamed(const std::string& script) {
  // Only the first word of a line decides, with leading blanks skipped: "  frames 90000" becomes
  // "frames 3", and "dump x" writes to dump.out in the scratch folder. Other lines pass through
  // unchanged.
  std::istringstream in(script);
  std::string out;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    if (command == "frames" || command == "ms")
      line = command + " " + frames_cut;
    else if (command == "dump" || command == "shot")
      line = command + " " + scratch_folder() + "/" + command + ".out";
    out += line + "\n";
  }
  return out;
}
}  // namespace

std::string play_script(const std::string& script_bytes, const std::string& asset_folder) {
  // Longer input counts as passed without being run.
  if (script_bytes.size() > longest_script) return "";
  // The parts a command line reads first: the header and the saved game it carries.
  options o;
  std::string error, save;
  bool has_save = false;
  // Without a line break find gives npos, and substr then takes the whole script as the header.
  // What the two parsers return is not judged here.
  apply_script_header(script_bytes.substr(0, script_bytes.find('\n')), o, error);
  saved_game_of_script(script_bytes, has_save, save, error);

  const std::string folder = scratch_folder();
  // The folder outlives the call, so what an earlier script left is removed before the host is
  // built on it.
  std::remove((folder + "/qor.dat").c_str());
  std::remove((folder + "/dump.out").c_str());
  std::remove((folder + "/shot.out").c_str());
  headless_platform host(1280, 720, asset_folder, folder);
  session s(host, host.local_advert_service(), host.local_analytics(), false);
  s.rt().set_fixed_seed(1);
  s.start(start_mode::new_game);
  script_runner runner(s);
  error.clear();
  // rfind with position 0 tests for a prefix. A script refused with such a line still has its game
  // checked below.
  if (!runner.run(tamed(script_bytes), error) && error.rfind("script line ", 0) != 0)
    return "a refused script without the line that says why: " + error;
  return check_invariants(s.rt());
}

std::string check_manifest(const std::string& manifest_bytes, const std::string& asset_folder) {
  const std::string path = scratch_folder() + "/images.tsv";
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << manifest_bytes;
  }
  image_registry images;
  if (!images.load_manifest(path)) return "the manifest could not be read";
  // A refusal is a valid answer for any manifest, as long as it opens with the expected words.
  for (int density : {1, 2}) {
    const std::string said = check_sheets(asset_folder, images, density);
    if (!said.empty() && said.rfind("the game's assets are damaged: ", 0) != 0)
      return "a strange refusal: " + said;
  }
  return "";
}

}  // namespace kingdom
