#pragma once

#include <string_view>

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// A battle stack: one occupied army slot of either side, with its own copy of its unit's record. Combat
// reads and writes the copy, so a doubled defence or a wounded top unit never touches the catalogue.
struct army_in_battle : entity {
  static constexpr const char* kind_name = "army_in_battle";

  int armyID = 0;
  int army_slot = 0;
  double amout_of_army = 0;  // 0 or below once dead
  int im_enemy = 0;
  double army_hth_left = 0;  // negative when a blow overshot the whole pool
  int death = 0;
  std::string_view army_name;
  image_id army_sprite = no_image;
  double army_atk = 0, army_def = 0, army_dmg_min = 0, army_dmg_rnd = 0, army_hth = 0;
  int army_sp_skill = 0;

  void on_create() override;
  void on_draw() override;
  void on_release() override;

  // A tap on the stack, as a finger's release makes it: on the player's turn the first chooses the stack
  // as the target, and a second on the chosen enemy attacks it as the attack button does.
  void take_tap();

  // Every action starts from the catalogue: the copies are refilled, the top unit healed and the
  // catalogue image shown.
  void load_stats();
  // Back to the still catalogue image after an effect animated the stack.
  void show_still(bool restart_frame);
  bool is_tomb() const { return image.index == tomb_; }
  void show_tomb() { image.index = tomb_; }
  image_id attack_image() const { return attack_image_; }

 private:
  image_id shadow_ = no_image, tomb_ = no_image, attack_image_ = no_image, turn_marker_ = no_image;
};

}  // namespace kingdom
