#pragma once

#include <string>

namespace kingdom {

// A short reason a player can read for a failed file operation's errno: "the disk is full".
std::string file_error_text(int error_number);

}  // namespace kingdom
