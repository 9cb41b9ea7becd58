#include "shell/initiate_game.hpp"

#include "data/battle_stats.hpp"
#include "data/castle_stats.hpp"
#include "data/game_data.hpp"
#include "frontend/sound.hpp"
#include "save/load_save.hpp"
#include "services/add.hpp"
#include "world/map.hpp"

namespace kingdom {

void initiate_game(runtime& rt) {
  rt.create<game_data>(0, 0);
  rt.create<battle_stats>(0, 0);
  rt.create<load_save>(0, 0);
  rt.create<map>(0, 0);
  rt.create<castle_stats>(0, 0);
  rt.create<add>(0, 0);
  // Sound can be switched on the map too, not only in the menu that comes once a launch.
  create_map_sound(rt);
}

}  // namespace kingdom
