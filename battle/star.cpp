/*
 * A still picture at button depth, with no pointer handlers set.
 */
#include "battle/star.hpp"

#include "battle/battle_ctr.hpp"

namespace kingdom {

void star::on_create() {
  depth = battle_depth::button;
  image.index = rt().image("spr_star");
  image.speed = 0;
}

}  // namespace kingdom
