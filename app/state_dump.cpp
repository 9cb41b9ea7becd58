#include "app/state_dump.hpp"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace kingdom {

void dump_slots(json_writer& j, const int* ids, const int* amounts) {
  j.begin_array();
  // Slots count from 1: entry 0 is skipped, and both arrays must reach index 7.
  for (int k = 1; k <= 7; ++k) j.begin_array().value(ids[k]).value(amounts[k]).end_array();
  j.end_array();
}

std::string dump_state(session& s) {
  const runtime& rt = s.rt();
  json_writer j;
  j.begin_object();
  j.field("scene", rt.scene_name());
  j.field("frame", static_cast<long long>(rt.frame()));
  j.field("clock_ms", static_cast<long long>(rt.now_ms()));
  j.field("fps", rt.fps());
  j.field("ended", rt.ended());
  // A journal playing back in slices: the state is the replay's, on its way to the resumed game.
  j.field("resuming", s.resuming());
  const view_state& v = rt.view();
  j.key("view").begin_object();
  j.field("x", v.x).field("y", v.y).field("w", v.w).field("h", v.h);
  j.field("port_w", v.port_w).field("port_h", v.port_h);
  j.end_object();
  // By name: the runtime numbers kinds as they are first used, which a batching of frames can change, and
  // the same state must dump the same bytes.
  std::vector<std::pair<const char*, int>> kinds;
  rt.each_kind_count([&kinds](const char* name, int n) { kinds.emplace_back(name, n); });
  std::sort(kinds.begin(), kinds.end(),
            [](const auto& a, const auto& b) { return std::strcmp(a.first, b.first) < 0; });
  j.key("kinds").begin_object();
  for (const auto& [name, n] : kinds) j.field(name, n);
  j.end_object();
  dump_world(j, rt);
  dump_battle(j, rt);
  dump_frontend(j, rt);
  dump_services(j, s);
  j.end_object();
  return j.str() + "\n";
}

}  // namespace kingdom
