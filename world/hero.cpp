#include "world/hero.hpp"

#include <algorithm>

#include "battle/battle_ctr.hpp"
#include "battle/battle_start.hpp"
#include "castle/castle_ctr.hpp"
#include "castle/castle_ctr_b.hpp"
#include "castle/castle_entry.hpp"
#include "data/battle_stats.hpp"
#include "shell/amount_label.hpp"
#include "shell/message_yes_no.hpp"
#include "shell/reading_size.hpp"
#include "shell/safe_area.hpp"
#include "shell/view_modes.hpp"
#include "world/castle.hpp"
#include "world/create.hpp"
#include "world/location.hpp"
#include "world/location_arrival.hpp"
#include "world/neutral.hpp"

namespace kingdom {

int facing_frame(double x, double y, double tx, double ty, int current) {
  // Each test that holds overrides the ones before it, so the straight bands win over the diagonals and
  // the horizontal band over the vertical one.
  int frame = current;
  if (tx > x && ty > y) frame = 1;
  if (tx > x && ty < y) frame = 3;
  if (tx < x && ty > y) frame = 7;
  if (tx < x && ty < y) frame = 5;
  if (x - 10 < tx && tx < x + 10 && ty > y) frame = 0;
  if (x - 10 < tx && tx < x + 10 && ty < y) frame = 4;
  if (tx > x && y - 10 < ty && ty < y + 10) frame = 2;
  if (tx < x && y - 10 < ty && ty < y + 10) frame = 6;
  return frame;
}

void hero::give_new_army(slot_table& id, slot_table& amount) {
  id.fill(0);
  amount.fill(0);
  id[4] = 1;
  amount[4] = 100;
}

void hero::on_create() {
  image.index = rt().image("spr_hero");
  image.speed = 0;
  image.frame = 0;
  shade_ = rt().image("spr_pixel");
  magic_book_ = rt().image("spr_magic_book");
  player = 1;
  max_mana = new_max_mana;
  current_mana = new_current_mana;
  target_x = x;
  target_y = y;
  target_id = {};
  draw_info = 0;
  give_new_army(slot_army_id, slot_army_amount);
  depth = -10;  // in front of the parties, locations and the castle
  checks_collisions = true;
  pointer_handlers = handles::press | handles::release;
}

void hero::on_step() {
  // A target level with the hero or straight above or below it is never walked to.
  if (x != target_x && y != target_y) {
    // The hero faces the way it walks: toward the end of the leg of its route that it is on, which is the
    // target itself when nothing stands between. Standing still, it keeps its facing.
    const step_result step = rt().step_toward(*this, target_x, target_y, 5);
    if (step.moved) image.frame = facing_frame(x, y, step.aim_x, step.aim_y, static_cast<int>(image.frame));
  }
  // The yes/no dialog takes the pointer: a press that answers it neither closes nor opens the overlay. The
  // press of a quick tap that opened the overlay in this very frame does not close it again.
  if (draw_info == 1 && pointer_pressed() && opened_in_frame_ != rt().frame() && !rt().exists<castle_ctr>() &&
      !rt().exists<battle_ctr>() && !rt().exists<message_yes_no>())
    draw_info = 0;
}

bool hero::overlay_refused() const {
  const runtime& r = rt();
  return r.exists<castle_ctr>() || r.exists<battle_ctr>() || r.exists<castle_ctr_b>() ||
         r.exists<message_yes_no>();
}

// The overlay opens on a tap on the hero, at its release, as the parties take theirs. A press that came
// down while the overlay stood is the one that closes it, and opens nothing; a press that slides is a drag
// of the map.
void hero::on_press() {
  tap_.pressed(draw_info == 0 && rt().front_most(*this) && !overlay_refused());
}

void hero::on_release() {
  if (!tap_.tapped(*this) || !rt().front_most(*this) || overlay_refused() || draw_info == 1) return;
  draw_info = 1;
  opened_in_frame_ = rt().frame();
}

void hero::step_back_and_stop() {
  x = xprevious;
  y = yprevious;
  target_x = x;
  target_y = y;
}

void hero::on_collision(entity& other) {
  if (other.ref() != target_id) return;
  runtime& r = rt();
  if (neutral* party = r.get<neutral>(target_id)) {
    if (r.exists<battle_ctr>() || r.exists<castle_ctr>()) return;
    switch_to_battle_view(r);
    step_back_and_stop();
    start_battle(r, *this, *party, party->prize);
  } else if (castle* home = r.get<castle>(target_id)) {
    // The build screen counts too: entering the castle under it would stack two castle screens. A refused
    // arrival still stops the hero outside, or it would stand in the castle with the castle as its target
    // and be let in again the moment the castle view is left, for ever.
    if (r.exists<castle_ctr>() || r.exists<battle_ctr>() || r.exists<castle_ctr_b>()) {
      step_back_and_stop();
      return;
    }
    switch_to_battle_view(r);
    home->hero_in_castle = ref();
    step_back_and_stop();
    r.view().x = 0;
    r.view().y = 0;
    open_castle_view(r);
  } else if (location* place = r.get<location>(target_id)) {
    arrive_at_location(r, *this, *place);
  }
}

void hero::on_draw() {
  if (draw_info == 1) {
    draw_overlay();
  } else {
    draw_self();
  }
}

void hero::draw_overlay() {
  const view_state& v = rt().view();
  draw_list& d = rt().draw();
  d.stretched(shade_, 0, v.x, v.y, v.w, v.h, colours::white, 0.7);
  const battle_stats* stats = rt().find<battle_stats>();
  bool any = false;
  for (int i = 1; i <= slot_count; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (slot_army_amount[k] <= 0) continue;
    any = true;
    // Each slot keeps its own column, so an empty slot leaves a gap.
    const double cx = v.x + v.w * 1.1 / 9 * i;
    d.image(stats->army_sprite(slot_army_id[k]), 0, cx, v.y + v.h / 2, 2, 2);
    const double bar_y = v.y + v.h * 2 / 3;
    d.bar(cx - 40, bar_y, cx + 40, bar_y + 10, slot_army_amount[k], colours::black, colours::red,
          colours::health_green, bar_direction::left_to_right, true, false);
    draw_amount_label(d, rt(), cx, bar_y + 14, slot_army_amount[k], halign::centre, valign::top);
  }
  if (!any) return;
  // In the bottom-left corner of the safe area, just above the advert banner, which stands 80 px above the
  // display's bottom, or its own height where it is taller.
  const rect safe = safe_view(rt());
  const double banner = std::max(80.0, static_cast<double>(rt().host().adverts().banner_height()));
  const double book_x = safe.left + 60, book_y = std::min(safe.bottom, v.y + v.h - banner) - 56;
  d.image(magic_book_, 0, book_x, book_y, 2, 2);
  d.bar(book_x + 56, book_y - 6, book_x + 56 + 144, book_y + 6, percent_of(current_mana, max_mana),
        colours::black, colours::mana_blue, colours::mana_blue, bar_direction::left_to_right, true, false);
  text_style mana;
  mana.v = valign::middle;
  mana.scale = reading_scale(font::font0, rt());
  d.text(font::font0, book_x + 56 + 144 + 12, book_y, current_mana, mana);
}

void hero::on_destroy() {
  // A lost battle leaves the player a fresh hero beside the castle; nothing of the old one carries over.
  if (const castle* home = rt().find<castle>()) create(rt(), "heroes", 0, 0, home->x + 300, home->y + 300);
}

}  // namespace kingdom
