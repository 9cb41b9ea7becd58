#pragma once

#include <string>

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// The yes/no dialog: it only records the answer; the asker reads `outcome` in its own step.
struct message_yes_no : entity {
  static constexpr const char* kind_name = "message_yes_no";

  int outcome = 0;
  std::string txt;

  void on_create() override;
  void on_draw() override;

 private:
  void centre_on_view();
  // The area of one answer, from its left edge, across the lower part of the band.
  rect answer_area(double left) const;

  image_id band_ = no_image;
};

}  // namespace kingdom
