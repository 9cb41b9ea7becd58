/*
 * The position given here becomes the origin from which the controller lays out the castle view.
 */
#include "castle/castle_entry.hpp"

#include "castle/castle_ctr.hpp"

namespace kingdom {

void open_castle_view(runtime& rt) {
  rt.create<castle_ctr>(rt.view().x, rt.view().y);
}

}  // namespace kingdom
