#include "battle/army_in_battle.hpp"

#include <cstdio>

#include "battle/attack.hpp"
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
  const view_state& v = rt().view();
  // The bar and the amount over the figure, clear of the stacks of the rows next to it, which stand in the
  // other column. The top row stands too near the field's top edge for them: there they stand beside the
  // figure, on the side of the field's middle, where no stack stands, the amount over the bar.
  const bool beside = y - 41 - amount_label_height(rt()) < v.y;
  const double toward_middle = im_enemy == 0 ? 1 : -1;
  const double bar_left = beside ? x + toward_middle * 56 - 20 : x - 20, bar_y = beside ? y + 2 : y - 40;
  d.bar(bar_left, bar_y, bar_left + 40, bar_y + 2, amout_of_army, colours::black, colours::red,
        colours::health_green, bar_direction::left_to_right, true, false);
  if (amout_of_army > 0 && death == 0) {
    const int amount = static_cast<int>(amout_of_army);
    if (!beside)
      draw_amount_label(d, rt(), x, y - 41, amount, halign::centre, valign::bottom, image.alpha);
    else if (im_enemy == 0)
      draw_amount_label(d, rt(), x + 36, y - 12, amount, halign::left, valign::middle, image.alpha);
    else
      draw_amount_label(d, rt(), x - 36, y - 12, amount, halign::right, valign::middle, image.alpha);
  }
  const battle_ctr* ctr = rt().find<battle_ctr>();
  if (ctr && ctr->active_army == ref()) d.image(turn_marker_, 0, x, y);
  d.image(shadow_, 0, x, y);
  draw_self();
}

void army_in_battle::on_release() {
  take_tap();
}

void army_in_battle::take_tap() {
  battle_ctr* ctr = rt().find<battle_ctr>();
  if (!ctr || spell_book_open(rt())) return;
  // Once a side is gone the battle takes no new target.
  if (ctr->magic_on == 0 && !is_tomb() && ctr->mouse_on == 1 && ctr->active_army &&
      !rt().exists<battle_end>()) {
    // The second tap on the chosen enemy strikes it. While an exchange or a spell plays the attack
    // refuses, and the tap leaves the choice as it was.
    if (ctr->opparmyID == ref() && im_enemy == 1 && start_players_attack(rt())) {
      tutorial_attack_released(rt(), ctr->x, ctr->y);
      return;
    }
    ctr->opparmyID = ref();
  }
  tutorial_stack_released(rt(), ctr->x, ctr->y);
}

}  // namespace kingdom
