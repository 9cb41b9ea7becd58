#pragma once

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// The moments other screens report to the tutorial. Each does nothing when no tutorial runs.
void tutorial_castle_view_opened(runtime& rt);
void tutorial_castle_view_closed(runtime& rt);
void tutorial_label_drawn_selected(runtime& rt);
void tutorial_build_screen_opened(runtime& rt);
void tutorial_buy_button_created(runtime& rt);
void tutorial_recruitment_opened(runtime& rt);
void tutorial_stack_paid(runtime& rt);
// Battle hints are placed from the battle's origin, the controller's position.
void tutorial_battle_started(runtime& rt, double origin_x, double origin_y);
void tutorial_stack_released(runtime& rt, double origin_x, double origin_y);
void tutorial_attack_released(runtime& rt, double origin_x, double origin_y);
void tutorial_magic_pressed(runtime& rt, double origin_x, double origin_y);
void tutorial_spell_released(runtime& rt, double origin_x, double origin_y);
// A continued game goes on with the tutorial its save left unfinished, at that step.
void resume_tutorial(runtime& rt, int step);
// The first battle's end (victory, defeat or retreat) and a loaded game remove the tutorial.
void end_tutorial(runtime& rt);
bool tutorial_running(const runtime& rt);

}  // namespace kingdom
