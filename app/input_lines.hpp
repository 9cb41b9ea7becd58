#pragma once

#include <cstddef>

#include "platform/runtime/input.hpp"

namespace kingdom {

// The script lines of one frame's input, as recordings and problem reports write them.
constexpr std::size_t input_lines_room = 192;  // enough for any frame's lines

// Whether the frame's input says anything a script must: a move, an edge of the pointer or a key, or the
// app going to the background.
bool input_says_something(const input_state& before, const input_state& now);
// Writes the lines that bring a script from `before` to `now` into `out` (input_lines_room bytes), with
// no allocation; returns how many bytes.
std::size_t input_lines(const input_state& before, const input_state& now, char* out);

}  // namespace kingdom
