#include "app/state_dump.hpp"
#include "battle/battle_ctr.hpp"

namespace kingdom {

void dump_battle(json_writer& j, const runtime& rt) {
  j.key("battle");
  if (!rt.find<battle_ctr>()) {
    j.null();
    return;
  }
  j.begin_object().end_object();
}

}  // namespace kingdom
