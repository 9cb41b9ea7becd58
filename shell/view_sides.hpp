#pragma once

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// Fills the bars a display wider than the 640 x 480 battle view shows beside it with the art that continues
// what the screen draws across the view from the height `top`: frame 0 of `sides` to the left of the view,
// frame 1 to its right, tinted like that. Where the view stands above a home bar, the band under it shows
// that art mirrored about the view's bottom edge, darker, when the art reaches that edge. Drawn only; the
// view, its places and its taps are the view's alone.
void draw_view_sides(runtime& rt, image_id sides, double top, colour tint = colours::white);

// Lays `veil`, stretched, over the bars and the band under the view too, as a panel that dims the whole
// view dims them with it.
void veil_view_sides(runtime& rt, image_id veil, colour tint, double alpha);

// The side art of a backdrop or a strip: the image named after it with "_side"; none when there is none.
image_id sides_of(const runtime& rt, image_id backdrop);

}  // namespace kingdom
