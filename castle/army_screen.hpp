#pragma once

#include <array>

#include "data/catalogue.hpp"
#include "platform/runtime/runtime.hpp"

namespace kingdom {

// The recruitment panel over the castle view: the unit of one built dwelling, arrows to the other built
// dwellings, a buy button for one stack of 100 and a close button. Every purchase attempt closes it.
struct army_screen : entity {
  static constexpr const char* kind_name = "army_screen";

  dwelling_id nb{0};    // the dwelling shown
  double m = 0, n = 0;  // the castle view's origin; every area and place of the panel is relative to it
  double z = 0;         // the unit image's animation counter, kept across dwellings
  int army_to_buy = 0;  // the stack size while a purchase looks for a slot

  void on_create() override;
  void on_step() override;
  void on_draw() override;
  bool closes_on_back() const override { return true; }
  void on_back() override { rt().destroy(*this); }

  // Where the close button, the next and previous arrows and the buy button take touches, in scene
  // coordinates: their areas, grown to a finger's floor where smaller.
  std::array<rect, 4> touch_areas() const;

 private:
  void step_dwelling(int direction);
  void buy();

  image_id dim_ = no_image, card_ = no_image, ok_button_ = no_image, arrow_ = no_image, build_ = no_image;
};

}  // namespace kingdom
