#pragma once

#include "platform/runtime/runtime.hpp"

namespace kingdom {

struct hero;
struct location;

// The hero touches the location it was sent to: the location's effect, toast and hand-over.
void arrive_at_location(runtime& rt, hero& h, location& l);

}  // namespace kingdom
