/*
 * Passes Back to the one entity the runtime picks.
 */
#include "shell/back_key.hpp"

namespace kingdom {

bool close_topmost_screen(runtime& rt) {
  entity* front = rt.closed_by_back();
  // On false, control::on_step asks the exit question.
  if (!front) return false;
  front->on_back();
  return true;
}

}  // namespace kingdom
