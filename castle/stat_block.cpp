/*
 * Formats a unit's figures and draws them as labels and values in two columns. The same style and
 * growth factor drive both the drawing and the height, so a caller can place the block by its
 * foot.
 */
#include "castle/stat_block.hpp"

#include <cstdio>
#include <string_view>

namespace kingdom {

// The values' column clears the widest label, "dmg:"; both columns and the lines grow with the letters.
const stat_block stat_block::recruitment{stat_block::normal_size, 26, 70};
const stat_block stat_block::information{stat_block::normal_size * 1.5, 36, 94};

// Four gaps and one line of text: the information style gives 36 x 4 + 30 = 174, or 261 at a grow
// of 1.5.
double stat_block::height(double grow) const {
  return (line_spacing * (line_count - 1) + size) * grow;
}

void draw_stat_block(draw_list& d, const unit_record& unit, double x, double y, const stat_block& style,
                     double grow) {
  constexpr std::string_view labels[stat_block::line_count] = {"atk:", "def:", "dmg:", "hth:", "cost:"};
  // Room for two 32-bit numbers of up to 11 characters, the dash and the closing null.
  char values[stat_block::line_count][24];
  std::snprintf(values[0], sizeof values[0], "%d", unit.army_atk);
  std::snprintf(values[1], sizeof values[1], "%d", unit.army_def);
  // The record holds the least damage and the spread above it: 2 and 3 print as "2-5".
  std::snprintf(values[2], sizeof values[2], "%d-%d", unit.army_dmg_min,
                unit.army_dmg_min + unit.army_dmg_rnd);
  std::snprintf(values[3], sizeof values[3], "%d", unit.army_hth);
  std::snprintf(values[4], sizeof values[4], "%d", unit.army_cost);
  text_style label;
  label.scale = stat_block::scale_for(font::font1, style.size * grow);
  label.tint = colours::ink;
  text_style value = label;
  value.scale = stat_block::scale_for(font::font0, style.size * grow);
  value.tint = colours::dark_blue;
  for (int i = 0; i < stat_block::line_count; ++i) {
    const double line_y = y + style.line_spacing * grow * i;
    d.text(font::font1, x, line_y, labels[i], label);
    d.text(font::font0, x + style.value_offset * grow, line_y, values[i], value);
  }
}

}  // namespace kingdom
