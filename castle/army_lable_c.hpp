#pragma once

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// One stack shown in the army strip, covering its 80 x 60 cell. Its row follows from its y alone: the
// strip's top for the garrison, 60 px lower for the visiting hero.
struct army_lable_c : entity {
  static constexpr const char* kind_name = "army_lable_c";

  int armyID = 0;
  int army_slot = 0;
  // The stack's amount when the label was made. While the castle view is open amounts change only by the
  // strip's swaps and moves, which carry the label along, and by recruitment, which makes a new label, so
  // this always equals the amount in the label's slot.
  int amount_of_army = 0;
  double ini_x = 0, ini_y = 0;  // home position

  void on_create() override;
  void on_draw() override;

 private:
  image_id glow_ = no_image;
};

army_lable_c& make_army_lable(runtime& rt, double x, double y, int armyID, int army_slot, int amount_of_army);

}  // namespace kingdom
