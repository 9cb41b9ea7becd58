#include "battle/army_in_battle.hpp"

#include <cstdio>

#include "battle/battle_ctr.hpp"
#include "battle/battle_end.hpp"
#include "battle/open_book.hpp"
#include "data/battle_stats.hpp"
#include "frontend/tutorial_hooks.hpp"
#include "shell/amount_label.hpp"

namespace kingdom {

void army_in_battle::on_create() {
  depth = battle_depth::stack;
  pointer_handlers = handles::release;
  image.speed = 0;
  image.frame = 0;
  image.xscale = image.yscale = 0.7;
  shadow_ = rt().image("spr_shadow");
  tomb_ = rt().image("spr_tomb");
  turn_marker_ = rt().image("spr_turn_marker");
}

void army_in_battle::load_stats() {
  const unit_record& unit = unit_row(armyID);
  army_name = unit.army_name;
  army_atk = unit.army_atk;
  army_def = unit.army_def;
  army_dmg_min = unit.army_dmg_min;
  army_dmg_rnd = unit.army_dmg_rnd;
  army_hth = unit.army_hth;
  army_sp_skill = unit.army_sp_skill;
  army_hth_left = army_hth;
  const battle_stats* stats = rt().find<battle_stats>();
  army_sprite = stats ? stats->army_sprite(armyID) : rt().image(unit.army_sprite);
  image.index = army_sprite;
  // Only the castle's own units 1 to 7 have an attack animation; the others animate their own image.
  if (attack_image_ == no_image && armyID < 8) {
    char name[64];
    std::snprintf(name, sizeof name, "%.*s_atk", static_cast<int>(unit.army_sprite.size()),
                  unit.army_sprite.data());
    attack_image_ = rt().image(name);
  }
}

void army_in_battle::show_still(bool restart_frame) {
  image.index = army_sprite;
  image.speed = 0;
  if (restart_frame) image.frame = 0;
}

void army_in_battle::on_draw() {
  draw_list& d = rt().draw();
  d.bar(x - 20, y - 40, x + 20, y - 38, amout_of_army, colours::black, colours::red, colours::health_green,
        bar_direction::left_to_right, true, false);
  // The amount over the middle of the bar, clear of the stacks of the rows next to it, which stand in the
  // other column. The top row's bar is too near the view's top edge for a number over it: there the number
  // stands beside the figure, on the side of the field's middle, where no stack stands.
  if (amout_of_army > 0 && death == 0) {
    const view_state& v = rt().view();
    const int amount = static_cast<int>(amout_of_army);
    if (y - 41 - amount_label_height(v) >= v.y)
      draw_amount_label(d, v, x, y - 41, amount, halign::centre, valign::bottom, image.alpha);
    else if (im_enemy == 0)
      draw_amount_label(d, v, x + 36, y - 12, amount, halign::left, valign::middle, image.alpha);
    else
      draw_amount_label(d, v, x - 36, y - 12, amount, halign::right, valign::middle, image.alpha);
  }
  const battle_ctr* ctr = rt().find<battle_ctr>();
  if (ctr && ctr->active_army == ref()) d.image(turn_marker_, 0, x, y);
  d.image(shadow_, 0, x, y);
  draw_self();
}

void army_in_battle::on_release() {
  battle_ctr* ctr = rt().find<battle_ctr>();
  if (!ctr || spell_book_open(rt())) return;
  // Once a side is gone the battle takes no new target.
  if (ctr->magic_on == 0 && !is_tomb() && ctr->mouse_on == 1 && ctr->active_army &&
      !rt().exists<battle_end>())
    ctr->opparmyID = ref();
  tutorial_stack_released(rt(), ctr->x, ctr->y);
}

}  // namespace kingdom
