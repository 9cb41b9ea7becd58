#include "world/location_arrival.hpp"

namespace kingdom {

void arrive_at_location(runtime&, hero&, location&) {}

}  // namespace kingdom
