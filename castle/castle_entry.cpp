#include "castle/castle_entry.hpp"

namespace kingdom {

void open_castle_view(runtime&) {}

}  // namespace kingdom
