#include "app/state_dump.hpp"
#include "frontend/tutorial.hpp"

namespace kingdom {

void dump_frontend(json_writer& j, const runtime& rt) {
  j.key("tutorial");
  if (const tutorial* t = rt.find<tutorial>())
    j.begin_object().field("i", t->i).end_object();
  else
    j.null();
}

}  // namespace kingdom
