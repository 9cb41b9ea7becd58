/*
 * Starts the world with one control at (0, 0), then bows out.
 */
#include "shell/world_start.hpp"

#include "shell/control.hpp"

namespace kingdom {

void world_start::on_create() {
  rt().create<control>(0, 0);
  rt().destroy(*this);
}

}  // namespace kingdom
