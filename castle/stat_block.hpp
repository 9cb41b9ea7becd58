#pragma once

#include "data/battle_stats.hpp"
#include "platform/runtime/draw_list.hpp"

namespace kingdom {

// The five-line summary of a unit, "atk:", "def:", "dmg:" (least-greatest), "hth:" and "cost:": labels in
// one column, values in a second column to their right.
struct stat_block {
  // The castle screens' normal text size, in scene units of their 640 x 480 view: labels and values stand
  // this high in either font, the 30 pixels of a 720-pixel display that a player reads on a phone.
  static constexpr double normal_size = 20;
  // The scale at which `face` stands `size` scene units high.
  static constexpr double scale_for(font face, double size) { return size / font_size(face); }

  static constexpr int line_count = 5;

  double size;  // of labels and values alike
  double line_spacing;
  double value_offset;  // from the labels' column to the values'

  static const stat_block recruitment;  // normal size, 26 px between lines
  static const stat_block information;  // one and a half times that size, 36 px between lines

  // From the first line's top to the last line's foot, at `grow` times the laid-out size.
  double height(double grow) const;
};

// `grow` enlarges the letters, the lines' spacing and the values' column alike, so that the lines never
// run into each other however large a small phone draws them.
void draw_stat_block(draw_list& d, const unit_record& unit, double x, double y, const stat_block& style,
                     double grow);

}  // namespace kingdom
