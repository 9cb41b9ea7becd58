#pragma once

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// Where the game places its advert banner and when it shows interstitials; positions are display pixels,
// inside the display's safe area (x = its left edge; nothing of the banner below its bottom edge).
void advert_remove_banner(runtime& rt);
void advert_banner_bottom(runtime& rt);        // y = display height - 80
void advert_banner_top(runtime& rt);           // y = the safe area's top, 0 on most displays
void advert_banner_after_defeat(runtime& rt);  // y = display height - 100
// What the banner standing now covers of the present view, in scene units; empty when none stands. Words
// a player must read are laid clear of it.
rect advert_banner_in_view(runtime& rt);
// A victory or defeat banner was made: every third finished battle loads an interstitial.
void advert_battle_ended(runtime& rt);
// Each drawn frame without a battle: a loaded interstitial is shown once it is ready.
void advert_interstitial_check(runtime& rt);
// The menu starts the analytics service; the tutorial's end is reported once.
void analytics_start(runtime& rt);
void analytics_tutorial_end(runtime& rt);

}  // namespace kingdom
