#pragma once

#include <string>

namespace kingdom {

// Tells a player who started the game from the desktop, with no terminal to read, why it cannot start or
// play on: an SDL message box, when a display can show one.
void show_error_box(const std::string& text);

}  // namespace kingdom
