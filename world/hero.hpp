#pragma once

#include "platform/runtime/runtime.hpp"
#include "world/army_slots.hpp"

namespace kingdom {

// The player's hero on the map.
struct hero : entity {
  static constexpr const char* kind_name = "hero";

  int player = 1;
  slot_table slot_army_id{};
  slot_table slot_army_amount{};
  int max_mana = 50;
  int current_mana = 15;
  double target_x = 0, target_y = 0;
  entity_ref target_id;
  int draw_info = 0;

  void on_create() override;
  void on_step() override;
  void on_hold() override;
  void on_collision(entity& other) override;
  void on_draw() override;
  void on_destroy() override;
  // Back closes the hero overlay while it is open.
  bool closes_on_back() const override { return draw_info == 1; }
  void on_back() override { draw_info = 0; }

 private:
  void step_back_and_stop();
  void draw_overlay();

  image_id shade_ = no_image;
  image_id magic_book_ = no_image;
};

// The facing frame (0 to 7) for a hero at (x, y) walking toward (tx, ty); `current` when no test holds.
int facing_frame(double x, double y, double tx, double ty, int current);

}  // namespace kingdom
