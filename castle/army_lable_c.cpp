/*
 * Draws one stack's label in the castle's army strip and makes such labels. Drawing looks up the
 * strip each time, and the strip decides whether the label glows as the selected one and which
 * row's amounts its bar and number show; without a strip only the picture appears.
 */
#include "castle/army_lable_c.hpp"

#include "castle/castle_bot.hpp"
#include "castle/castle_ctr.hpp"
#include "frontend/tutorial_hooks.hpp"
#include "shell/amount_label.hpp"

namespace kingdom {

void army_lable_c::on_create() {
  depth = castle_depth::army_lable_c;
  image.index = rt().image("spr_army_lable");
  image.speed = 0;
  glow_ = rt().image("spr_army_lable_glow");
  ini_x = x;
  ini_y = y;
}

void army_lable_c::on_draw() {
  draw_list& d = rt().draw();
  // An armyID of 1 shows frame 0, so a label must have its id before it is drawn: 0 would ask for
  // frame -1.
  d.image(image.index, armyID - 1, x, y);
  const castle_bot* strip = rt().find<castle_bot>();
  if (!strip) return;
  if (strip->mouse_click_hero == ref()) {
    d.image(glow_, 0, x, y, 1, 1, 0, colours::white, 0.8);
    tutorial_label_drawn_selected(rt());
  }
  // The bar reads the slot, not the label: a garrison label the garrison's amount, a hero label the
  // hero's, and only while a hero is visiting.
  if (const slot_pair slots = strip->slots_of(strip->in_hero_row(*this))) {
    // Slots count from 1, so army_slot indexes the array unshifted.
    const double amount = (*slots.amount)[static_cast<std::size_t>(army_slot)];
    d.bar(x, y + 3, x + 6, y + 57, amount, colours::black, colours::red, colours::health_green,
          bar_direction::bottom_to_top, false, false);
    draw_amount_label(d, rt(), x + 9, y + 57, static_cast<int>(amount), halign::left, valign::bottom);
  }
}

army_lable_c& make_army_lable(runtime& rt, double x, double y, int armyID, int army_slot,
                              int amount_of_army) {
  army_lable_c& label = rt.create<army_lable_c>(x, y);
  label.armyID = armyID;
  label.army_slot = army_slot;
  label.amount_of_army = amount_of_army;
  return label;
}

}  // namespace kingdom
