#pragma once

#include <cstdint>

#include "platform/runtime/runtime.hpp"
#include "world/army_slots.hpp"
#include "world/map_tap.hpp"

namespace kingdom {

// The player's hero on the map.
struct hero : entity {
  static constexpr const char* kind_name = "hero";

  // What a new hero starts with, and a fallen one's replacement: 100 peasants in slot 4, and this mana.
  static constexpr int new_max_mana = 50, new_current_mana = 15;
  static void give_new_army(slot_table& id, slot_table& amount);

  int player = 1;
  slot_table slot_army_id{};
  slot_table slot_army_amount{};
  int max_mana = new_max_mana;
  int current_mana = new_current_mana;
  double target_x = 0, target_y = 0;
  entity_ref target_id;
  int draw_info = 0;

  void on_create() override;
  void on_step() override;
  void on_press() override;
  void on_release() override;
  void on_collision(entity& other) override;
  void on_draw() override;
  void on_destroy() override;
  // Back closes the hero overlay while it is open.
  bool closes_on_back() const override { return draw_info == 1; }
  void on_back() override { draw_info = 0; }

 private:
  void step_back_and_stop();
  void draw_overlay();
  // Whether a screen of the hero's own is up, under which its tap does nothing.
  bool overlay_refused() const;

  image_id shade_ = no_image;
  image_id magic_book_ = no_image;
  map_tap_press tap_;
  std::uint64_t opened_in_frame_ = 0;
};

// The facing frame (0 to 7) for a hero at (x, y) walking toward (tx, ty); `current` when no test holds.
int facing_frame(double x, double y, double tx, double ty, int current);

}  // namespace kingdom
