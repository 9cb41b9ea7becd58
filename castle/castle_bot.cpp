#include "castle/castle_bot.hpp"

#include <cmath>

#include "castle/army_lable_c.hpp"
#include "castle/army_screen.hpp"
#include "castle/building.hpp"
#include "castle/castle_ctr.hpp"
#include "castle/castle_ctr_b.hpp"
#include "services/add_hooks.hpp"
#include "shell/view_modes.hpp"
#include "shell/view_sides.hpp"
#include "world/castle.hpp"
#include "world/hero.hpp"

namespace kingdom {

namespace {
void put_stack(const slot_pair& row, int slot, int armyID, int amount) {
  const auto k = static_cast<std::size_t>(slot);
  (*row.id)[k] = armyID;
  (*row.amount)[k] = amount;
}

void place(army_lable_c& label, double x, double y) {
  label.x = label.ini_x = x;
  label.y = label.ini_y = y;
}

// Whether no slot of the hero but `slot` holds a stack.
bool whole_army(const slot_pair& hero_row, int slot) {
  for (int k = 1; k <= slot_count; ++k)
    if (k != slot && (*hero_row.amount)[static_cast<std::size_t>(k)] > 0) return false;
  return true;
}
}  // namespace

void castle_bot::on_create() {
  depth = castle_depth::castle_bot;
  image.index = rt().image("spr_castle_bot");
  sides_ = sides_of(rt(), image.index);
  image.speed = 0;
  mouse_click_hero = {};
  loop_done = 0;
  pointer_handlers = handles::release;
}

bool castle_bot::in_hero_row(const army_lable_c& label) const {
  return label.y >= y + cell_h;
}

slot_pair castle_bot::slots_of(bool hero_row) const {
  castle* home = rt().find<castle>();
  if (!home) return {};
  if (!hero_row) return {&home->castle_slot_army_id, &home->castle_slot_army_amount};
  hero* visitor = rt().get<hero>(home->hero_in_castle);
  if (!visitor) return {};
  return {&visitor->slot_army_id, &visitor->slot_army_amount};
}

void castle_bot::on_step() {
  // The strip tests the press itself, anywhere on the screen and with no front-most check, so it keeps
  // working under the recruitment panel.
  if (pointer_pressed()) press_at(rt().pointer_x(), rt().pointer_y());
}

void castle_bot::press_at(double px, double py) {
  army_lable_c* on = rt().instance_at<army_lable_c>(px, py);
  army_lable_c* selected = rt().get<army_lable_c>(mouse_click_hero);
  if (on && !selected && !(in_hero_row(*on) && on->amount_of_army == 1)) {
    mouse_click_hero = on->ref();
    selected = on;
  }
  if (on && selected && on != selected) {
    swap(*selected, *on);
    mouse_click_hero = {};
  }
  if (!on && selected) {
    move(*selected, px, py);
    mouse_click_hero = {};
  }
}

void castle_bot::swap(army_lable_c& a, army_lable_c& b) const {
  const slot_pair row_a = slots_of(in_hero_row(a)), row_b = slots_of(in_hero_row(b));
  if (!row_a || !row_b) return;
  const double ax = a.x, ay = a.y;
  place(a, b.ini_x, b.ini_y);
  place(b, ax, ay);
  put_stack(row_a, a.army_slot, b.armyID, b.amount_of_army);
  put_stack(row_b, b.army_slot, a.armyID, a.amount_of_army);
  const int slot_a = a.army_slot;
  a.army_slot = b.army_slot;
  b.army_slot = slot_a;
}

void castle_bot::move(army_lable_c& a, double px, double py) const {
  if (!bounds().contains(px, py) || px >= x + slot_area_w) return;
  const double column = std::floor((px - x) / cell_w);
  const int new_slot = static_cast<int>(column) + 1;
  const bool from_hero = in_hero_row(a), to_hero = py >= y + cell_h;
  const slot_pair from = slots_of(from_hero), to = slots_of(to_hero);
  if (!from || !to) return;
  // The hero never leaves the castle without an army.
  if (from_hero && !to_hero && whole_army(from, a.army_slot)) return;
  put_stack(from, a.army_slot, 0, 0);
  // The label carries the amount: the old slot has just been cleared.
  put_stack(to, new_slot, a.armyID, a.amount_of_army);
  place(a, x + cell_w * column, y + (to_hero ? cell_h : 0));
  a.army_slot = new_slot;
}

void castle_bot::on_draw() {
  draw_view_sides(rt(), sides_, y);
  draw_self();
  if (loop_done == 0) make_labels();
}

void castle_bot::make_labels() {
  const slot_pair garrison = slots_of(false), visitor = slots_of(true);
  for (int k = 1; k <= slot_count; ++k) {
    const auto i = static_cast<std::size_t>(k);
    const double cell_x = x + cell_w * (k - 1);
    if (garrison && (*garrison.amount)[i] > 0)
      make_army_lable(rt(), cell_x, y, (*garrison.id)[i], k, (*garrison.amount)[i]);
    if (visitor && (*visitor.amount)[i] > 0)
      make_army_lable(rt(), cell_x, y + cell_h, (*visitor.id)[i], k, (*visitor.amount)[i]);
  }
  loop_done = 1;
}

void castle_bot::on_release() {
  const double px = rt().pointer_x(), py = rt().pointer_y();
  const rect build = build_area(), exit = exit_area();
  if (!(px > build.left && px < build.right && py > build.top && py < exit.bottom)) return;
  leave(py > exit.top);
}

void castle_bot::leave(bool to_map) {
  runtime& r = rt();
  r.destroy_all<building>();
  r.destroy_all<army_lable_c>();
  r.destroy_all<army_screen>();
  if (to_map) {
    // The exit area: back to the map, which shows its top-left corner, where the castle stands.
    r.destroy_all<castle_ctr>();
    if (castle* home = r.find<castle>()) {
      home->solid = true;
      home->hero_in_castle = {};
    }
    advert_banner_bottom(r);
  } else {
    // The build area, its upper edge included. Removing the castle view restores the display view, so the
    // battle view is set again for the build screen.
    const castle_ctr* view = r.find<castle_ctr>();
    r.create<castle_ctr_b>(view ? view->x : r.view().x, view ? view->y : r.view().y);
    r.destroy_all<castle_ctr>();
    switch_to_battle_view(r);
  }
  r.destroy(*this);
}

}  // namespace kingdom
