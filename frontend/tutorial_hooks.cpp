#include "frontend/tutorial_hooks.hpp"

#include "battle/battle_places.hpp"
#include "castle/castle_bot.hpp"
#include "frontend/tutorial.hpp"

namespace kingdom {

namespace {
constexpr int battle_step = 20;

void point_battle_hint(runtime& rt, double origin_x, double origin_y, double dx, double dy) {
  if (tutorial* t = rt.find<tutorial>()) {
    t->tap_x[battle_step] = origin_x + dx;
    t->tap_y[battle_step] = origin_y + dy;
  }
}
}  // namespace

void resume_tutorial(runtime& rt, int step) {
  tutorial& t = rt.create<tutorial>(0, 0);
  t.i = step;
}

void tutorial_castle_view_opened(runtime& rt) {
  tutorial* t = rt.find<tutorial>();
  if (!t) return;
  if (t->i <= 4) t->i = 5;
  // Back from the build screen, bought or not.
  if (t->i > 5 && t->i < 8) t->i = 8;
  // The hints to build and to leave point at the middles of the strip's doors, from the view's corner.
  if (const castle_bot* strip = rt.find<castle_bot>()) {
    const view_state& v = rt.view();
    const rect build = strip->build_area(), leave = strip->exit_area();
    t->tap_x[tutorial::build_step] = (build.left + build.right) / 2 - v.x;
    t->tap_y[tutorial::build_step] = (build.top + build.bottom) / 2 - v.y;
    t->tap_x[tutorial::leave_step] = (leave.left + leave.right) / 2 - v.x;
    t->tap_y[tutorial::leave_step] = (leave.top + leave.bottom) / 2 - v.y;
  }
}

void tutorial_castle_view_closed(runtime& rt) {
  tutorial* t = rt.find<tutorial>();
  // Closing at step 11 or earlier changes nothing, but from 12 on it cuts the demonstration short:
  // 14 becomes 19.
  if (!t || t->i <= 11) return;
  t->i = 19;
  // The band in the castle screens mirrors and shrinks the advisor, so the map's size is put back
  // here.
  t->image.xscale = t->image.yscale = 1.1;
}

void tutorial_label_drawn_selected(runtime& rt) {
  tutorial* t = rt.find<tutorial>();
  // Only step 10 passes, so repeated calls cannot keep pushing the deadline below further away.
  if (!t || t->i != 10) return;
  t->i = 11;
  t->timer2 = rt.now_ms() + 1800;
}

void tutorial_build_screen_opened(runtime& rt) {
  tutorial* t = rt.find<tutorial>();
  if (t && t->i <= 5) t->i = 6;
}

void tutorial_buy_button_created(runtime& rt) {
  tutorial* t = rt.find<tutorial>();
  if (t && t->i <= 6) t->i = 7;
}

void tutorial_recruitment_opened(runtime& rt) {
  tutorial* t = rt.find<tutorial>();
  if (t && t->i == 8) t->i = 9;
}

void tutorial_stack_paid(runtime& rt) {
  tutorial* t = rt.find<tutorial>();
  if (t && t->i == 9) t->i = 10;
}

// Whatever step the tutorial stood at, a battle shows the battle hints: first the enemy stack of slot 4,
// then the attack button, the magic book and the first spell.
void tutorial_battle_started(runtime& rt, double origin_x, double origin_y) {
  if (tutorial* t = rt.find<tutorial>()) t->i = battle_step;
  point_battle_hint(rt, origin_x, origin_y, 595, 219);
}

// The hand points just above the attack button, at the book button's left half, and just left of the
// first spell's icon.
void tutorial_stack_released(runtime& rt, double origin_x, double origin_y) {
  const point button = battle_place::attack_button();
  point_battle_hint(rt, origin_x, origin_y, button.x, button.y - 6);
}

void tutorial_attack_released(runtime& rt, double origin_x, double origin_y) {
  const point button = battle_place::spell_book_button();
  point_battle_hint(rt, origin_x, origin_y, button.x + 33, button.y + 10);
}

void tutorial_magic_pressed(runtime& rt, double origin_x, double origin_y) {
  const point icon = battle_place::spell_icon(1);
  point_battle_hint(rt, origin_x, origin_y, icon.x - 7, icon.y + 2);
}

void tutorial_spell_released(runtime& rt, double origin_x, double origin_y) {
  point_battle_hint(rt, origin_x, origin_y, 595, 219);
}

void end_tutorial(runtime& rt) {
  rt.destroy_all<tutorial>();
}

bool tutorial_running(const runtime& rt) {
  return rt.exists<tutorial>();
}

}  // namespace kingdom
