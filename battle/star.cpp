/*
 * Gives the star its depth and a still image on creation.
 */
#include "battle/star.hpp"

namespace kingdom {

void star::on_create() {
  depth = -120;
  image.index = rt().image("spr_star");
  image.speed = 0;
}

}  // namespace kingdom
