#pragma once

#include "platform/runtime/runtime.hpp"
#include "world/army_slots.hpp"

namespace kingdom {

struct army_lable_c;

// The army slots of one row of the strip: the garrison's, or the visiting hero's. Empty (both null) for
// the hero row while no hero is visiting.
struct slot_pair {
  slot_table* id = nullptr;
  slot_table* amount = nullptr;

  explicit operator bool() const { return id != nullptr; }
};

// The army strip along the bottom of the castle view: two rows of seven 80 x 60 cells, the garrison above
// the visiting hero, and a last column holding the build area above the exit area. A press selects a
// label, swaps it with another or moves it to an empty cell; a release on the last column leaves.
struct castle_bot : entity {
  static constexpr const char* kind_name = "castle_bot";

  static constexpr double strip_w = 640, strip_h = 120;
  static constexpr double cell_w = 80, cell_h = 60;
  static constexpr double slot_area_w = 560;  // the seven slot columns; the last column follows

  entity_ref mouse_click_hero;  // the selected label
  int loop_done = 0;            // 1 once the labels have been made

  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void on_release() override;
  // What a release on the last column does: back to the map through the exit area, or on to the build
  // screen through the build area.
  void leave(bool to_map);
  // The strip's doors in its last column, in scene coordinates: the build area (to the build screen) over
  // the exit area (to the map). A release between them, on the build area's lower edge, builds.
  rect build_area() const { return {x + slot_area_w, y, x + strip_w, y + cell_h}; }
  rect exit_area() const { return {x + slot_area_w, y + cell_h, x + strip_w, y + strip_h}; }
  // Back leaves the castle view for the map, as the exit area does.
  bool closes_on_back() const override { return true; }
  void on_back() override { leave(true); }

  bool in_hero_row(const army_lable_c& label) const;
  slot_pair slots_of(bool hero_row) const;

 private:
  void press_at(double px, double py);
  void swap(army_lable_c& a, army_lable_c& b) const;
  void move(army_lable_c& a, double px, double py) const;
  void make_labels();

  image_id sides_ = no_image;  // the board running on beside the strip, on a wide display
};

}  // namespace kingdom
