#pragma once

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// Creates the game's singletons at the world origin, each one's creation finished before the next:
// player state, unit catalogue, save agent, scenario (which builds the world), castle catalogue, adverts.
void initiate_game(runtime& rt);

}  // namespace kingdom
