/*
 * Writes the given bytes to a scratch folder as qor.dat, starts a headless session that continues
 * from them, and checks the invariants after each of three frames. The outcome then splits in two:
 * if the menu is up, the file must be byte for byte as written and the storage must name a reason
 * for the refusal. Otherwise the world is looked up in the runtime and its values are held to
 * their ranges. The first rule broken is returned as text.
 */
#include "tests/soak/save_check.hpp"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "app/session.hpp"
#include "data/game_data.hpp"
#include "frontend/menu.hpp"
#include "platform/headless/headless_platform.hpp"
#include "save/save_format.hpp"
#include "tests/soak/invariants.hpp"
#include "world/castle.hpp"
#include "world/hero.hpp"
#include "world/neutral.hpp"

namespace kingdom {

namespace {
const std::string& scratch_folder() {
  static const std::string folder = [] {
    char pattern[] = "/tmp/kingdom-save-check-XXXXXX";
    return std::string(mkdtemp(pattern));
  }();
  return folder;
}
}  // namespace

std::string continue_from_save(const std::string& file_bytes, const std::string& asset_folder) {
  const std::string& folder = scratch_folder();
  {
    // The block closes the stream, so the bytes are on disk before the host is built on the
    // folder.
    std::ofstream out(folder + "/qor.dat", std::ios::binary | std::ios::trunc);
    out << file_bytes;
  }
  headless_platform host(1280, 720, asset_folder, folder);
  session s(host, host.local_advert_service(), host.local_analytics(), false);
  s.rt().set_fixed_seed(1);
  s.start(start_mode::continue_game);
  for (int i = 0; i < 3; ++i) {
    s.frame();
    if (std::string broken = check_invariants(s.rt()); !broken.empty()) return broken;
  }
  const runtime& rt = s.rt();
  // A file that is not a saved game is not continued: the menu stands, and the file is kept as it was.
  if (rt.exists<menu>()) {
    std::ifstream in(folder + "/qor.dat", std::ios::binary);
    const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (kept != file_bytes) return "the menu stands, and the file was changed";
    // An empty reason means that the storage counts the file as a saved game, and then the menu
    // should not be standing.
    if (save_format::why_not_continued(host.storage()).empty()) return "a saved game was not continued";
    return "";
  }
  const game_data* g = rt.find<game_data>();
  const hero* h = rt.find<hero>();
  const castle* c = rt.find<castle>();
  if (!g || !h || !c) return "the world is incomplete";
  if (g->gold[1] < 0 || g->gold[1] > game_data::most_gold) return "gold out of 0 .. 2^53 - 1";
  if (g->level < 1) return "level below 1";
  bool army = false;
  // Slots count from 1, and one slot with a positive amount is enough.
  for (int k = 1; k <= slot_count; ++k) army |= h->slot_army_amount[static_cast<std::size_t>(k)] > 0;
  if (!army) return "the hero has no army";
  for (int k = 1; k <= dwelling_count; ++k) {
    const int b = c->building[dwelling_id{k}];
    if (b != 0 && b != 1) return "a building flag other than 0 or 1";
  }
  for (const neutral& n : rt.all<neutral>())
    if (n.neutralID < 1 || n.neutralID > 40) return "a party that the scenario does not hold";
  if (h->max_mana < 0) return "negative max_mana";
  return "";
}

}  // namespace kingdom
