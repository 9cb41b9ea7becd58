#pragma once

#include <array>
#include <cstdint>

#include "platform/runtime/runtime.hpp"

namespace kingdom {

struct army_in_battle;
struct battle_magic;

// `active_army` once the battle is over: no stack takes a turn any more. It names no entity, so every
// look-up of it reads as gone.
inline constexpr entity_ref battle_over{~entity_id{0}};

// The battle view's two hit points, from the view's top-left corner: the centres of the stack images in
// the left frame (the player's side) and the right frame (the enemy's side).
inline constexpr double left_hit_x = 220, right_hit_x = 420, hit_y = 240;

// The battle controller; a battle is open exactly while it exists. It stands at the view's top-left
// corner, the battle's origin.
struct battle_ctr : entity {
  static constexpr const char* kind_name = "battle_ctr";
  static constexpr int turn_entries = 14;

  entity_ref opponentID;
  entity_ref myheroID;
  int prize = 0;
  int max_mana = 0, current_mana = 0;
  std::array<entity_ref, turn_entries + 1> active_army_table{};  // entries 1 to 14
  int active_army_counter = 1;
  entity_ref active_army;  // 0 while the next stack is being taken; battle_over at the end
  entity_ref myarmyID;
  entity_ref opparmyID;
  int my_army_amount = 0, opponent_army_amount = 0;
  int loop_done = 0;
  int run_once = 1;
  int run_once2 = 1;
  std::int64_t the_time = 0;
  int mouse_on = 1;
  int magic_on = 0;
  entity_ref object_to_shot;
  bool decided = false;  // the banner has been made: the outcome is settled, once per battle

  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void on_destroy() override;

  // Hands the turn on: the next frame's drawing takes the next stack.
  void end_turn();
  // A side is gone: the banner is shown, the turns stop and the action buttons go.
  void reveal_banner();
  // The stack of the current exchange on either side, or null.
  army_in_battle* acting() const;
  // One of the player's stacks has the turn: not while the next stack is being taken, not in an enemy's
  // turn (whose first frame the buttons still show), not once the battle is over.
  bool players_turn() const;
  army_in_battle* target() const;
  battle_magic* magic() const;

 private:
  void set_up();
  void take_next_turn();
  void start_enemy_turn(army_in_battle& enemy);
  void draw_frame(const army_in_battle& stack) const;

  image_id battlefield_sides_ = no_image;
  image_id battlefield_ = no_image, frame_ = no_image, attack_ = no_image, attack_arrow_ = no_image;
};

// How the battle's pictures lie, front (smaller) to back; at one depth the one made later lies on top.
namespace battle_depth {
inline constexpr int banner = -160;       // the victory or defeat banner, the prize count-up
inline constexpr int book_page = -150;    // the spell book's spells and close, the cancel of aiming
inline constexpr int spell_book = -140;   // the open book
inline constexpr int effect = -130;       // an exchange's action, blood and death
inline constexpr int button = -120;       // attack, defence, the book, retreat, speed, the turn's star
inline constexpr int stack = -110;        // the stacks on the field
inline constexpr int battlefield = -100;  // the field itself, over the map
}  // namespace battle_depth

// Removes the effects that play out exchanges (action, hit, blood, death) and the spell book with its
// buttons: none of them may outlive the battle they belong to.
void remove_battle_effects(runtime& rt);

}  // namespace kingdom
