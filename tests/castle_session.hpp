#pragma once

#include <gtest/gtest.h>

#include <string>

#include "castle/army_lable_c.hpp"
#include "castle/castle_bot.hpp"
#include "castle/castle_ctr.hpp"
#include "data/game_data.hpp"
#include "test_session.hpp"
#include "world/castle.hpp"
#include "world/hero.hpp"

namespace kingdom::testing {

// A continued game with no save file (the scenario's world, no tutorial) in which the hero walks into
// the castle. In the castle view the view's corner is the world origin, so scene and screen agree:
// the strip's garrison row runs from y 360 to 420, the hero row from 420 to 480, slot k from x 80(k-1).
struct castle_session {
  static constexpr double garrison_y = 360, hero_y = 420;

  test_session s;

  explicit castle_session(start_mode mode = start_mode::continue_game) : s(mode) { s.run("frames 1"); }

  runtime& rt() { return s.rt(); }
  castle& home() { return *rt().find<castle>(); }
  hero& visitor() { return *rt().find<hero>(); }
  game_data& player() { return *rt().find<game_data>(); }
  castle_bot* strip() { return rt().find<castle_bot>(); }

  // Taps the castle on the map and runs frames until the hero has walked in; false when it never did.
  [[nodiscard]] bool walk_in() {
    s.run("camera 0 0\nscene_tap 100 100");
    for (int frame = 0; frame < 300 && !rt().exists<castle_ctr>(); ++frame) s.run("frames 1");
    return rt().exists<castle_ctr>();
  }

  void tap(double x, double y) { s.run("scene_tap " + std::to_string(x) + " " + std::to_string(y)); }
  // A tap in the middle of an area, such as one of the strip's doors; false when there is no strip.
  void tap_middle(const rect& a) { tap((a.left + a.right) / 2, (a.top + a.bottom) / 2); }
  [[nodiscard]] bool tap_build_area() {
    if (!strip()) return false;
    tap_middle(strip()->build_area());
    return true;
  }
  [[nodiscard]] bool tap_exit_area() {
    if (!strip()) return false;
    tap_middle(strip()->exit_area());
    return true;
  }
  // The centre of a cell of the strip.
  void tap_cell(bool hero_row, int slot) {
    tap(80.0 * (slot - 1) + 40, (hero_row ? hero_y : garrison_y) + 30);
  }
  // A press held for one frame, not yet released.
  void press(double x, double y) {
    s.run("scene_press " + std::to_string(x) + " " + std::to_string(y) + "\nframes 1");
  }
  void release() { s.run("release\nframes 1"); }

  army_lable_c* label(bool hero_row, int slot) {
    const double y = hero_row ? hero_y : garrison_y;
    for (army_lable_c& l : rt().all<army_lable_c>())
      if (l.army_slot == slot && l.y == y) return &l;
    return nullptr;
  }
  army_lable_c* selected() { return strip() ? rt().get<army_lable_c>(strip()->mouse_click_hero) : nullptr; }

  // Every occupied slot of the garrison and of the visiting hero has exactly one label, in its row and
  // column, showing its stack; an empty slot has none. Returns what is wrong, or "" when all holds.
  std::string label_faults() {
    std::string faults;
    int occupied = 0;
    const hero* guest = rt().get<hero>(home().hero_in_castle);
    for (int row = 0; row < (guest ? 2 : 1); ++row) {
      const slot_table& ids = row == 0 ? home().castle_slot_army_id : guest->slot_army_id;
      const slot_table& amounts = row == 0 ? home().castle_slot_army_amount : guest->slot_army_amount;
      const double y = row == 0 ? garrison_y : hero_y;
      for (int k = 1; k <= slot_count; ++k) {
        const auto i = static_cast<std::size_t>(k);
        int here = 0;
        for (const army_lable_c& l : rt().all<army_lable_c>()) {
          if (l.x != 80.0 * (k - 1) || l.y != y) continue;
          ++here;
          if (l.army_slot != k || l.armyID != ids[i] || l.amount_of_army != amounts[i] || l.ini_x != l.x ||
              l.ini_y != l.y)
            faults += "label in row " + std::to_string(row) + " cell " + std::to_string(k) + " shows slot " +
                      std::to_string(l.army_slot) + " unit " + std::to_string(l.armyID) + " x" +
                      std::to_string(l.amount_of_army) + "; ";
        }
        const int wanted = amounts[i] > 0 ? 1 : 0;
        occupied += wanted;
        if (here != wanted)
          faults += std::to_string(here) + " labels in row " + std::to_string(row) + " cell " +
                    std::to_string(k) + "; ";
      }
    }
    if (rt().count<army_lable_c>() != occupied)
      faults += std::to_string(rt().count<army_lable_c>()) + " labels for " + std::to_string(occupied) +
                " stacks; ";
    return faults;
  }
};

}  // namespace kingdom::testing
