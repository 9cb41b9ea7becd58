#pragma once

#include "platform/runtime/runtime.hpp"

namespace kingdom {

struct army_in_battle;
struct battle_ctr;

// The exchange's modes: a melee blow that a surviving defender answers, a ranged blow, a spell's hit.
inline constexpr int fight_melee = 0, fight_ranged = 1, fight_spell = 2;

// What a blow reads of whoever strikes: a stack, or the magic button carrying the chosen spell's values.
struct striker_values {
  double army_atk = 0, army_dmg_min = 0, army_dmg_rnd = 0;
};

// What a hit leaves of a stack: its amount (0 or below is death) and the health of its top unit.
struct stack_health {
  double amout_of_army = 0, army_hth_left = 0;
};

// The whole damage of one blow whose random extra is `extra`, 0 to `army_dmg_rnd`. The striker's amount
// plays no part: the base is the roll times a fixed 100.
double blow_damage(const striker_values& striker, double extra, double army_def);

// The stack after a hit of `damage`, from its pool of health: the quotient is truncated toward zero and
// the remainder keeps the pool's sign, so an overshooting blow leaves a negative amount and health.
stack_health after_hit(double amout_of_army, double army_hth, double army_hth_left, double damage);

// One exchange between `attacker` (a stack, or the magic button in mode 2) and `defender`, computed at
// once with the roll from the runtime's generator: the blow, the melee answer, the losses written into
// the owners' army slots, deaths, and the end test. Does nothing without a battle, and nothing to a
// stack that is already dead: it cannot die twice.
void army_fight(runtime& rt, entity& attacker, army_in_battle& defender, int mode);

// The end test: a side without stacks makes the battle-end banner, hidden until the last effect has
// played. The player's side is tested first, so a battle that both sides lose is a defeat.
void battle_end_test(runtime& rt, battle_ctr& ctr);

}  // namespace kingdom
