#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/runtime/runtime.hpp"

namespace kingdom {

// The scripted advisor of a new game: one text at a time on a white band, with a pulsing hint at what to
// touch next. The step moves on by taps on the advisor, by a timer, and by the moments other screens
// report (frontend/tutorial_hooks.hpp). It outlives the change from the menu to the world.
struct tutorial : entity {
  static constexpr const char* kind_name = "tutorial";

  // What the tutorial draws this frame; at most one of them.
  enum class band { none, top, bottom, battle };
  // Where the thing that a step's hint points at is shown.
  enum class hint_place { map, castle_view, recruitment_panel, build_screen, buy_button, battle };
  // The steps whose hints point at the castle strip's build and exit doors, set as the castle view opens.
  static constexpr std::size_t build_step = 5, leave_step = 18;

  int i = 0;
  std::array<std::string, 22> txt;  // txt[21] stands while a battle's victory or defeat banner does
  std::array<double, 21> tap_x{};   // the hint of each step: scene positions on the map and in
  std::array<double, 21> tap_y{};   // battle, offsets from the view's corner in the castle screens
  std::int64_t timer = 0;           // the hint on a band shows once the clock has passed this
  std::int64_t timer2 = 0;          // deadline of the next automatic step, 11 to 17
  double alph = 1;                  // the hint's pulsing opacity

  void on_create() override;
  void on_step() override;
  void on_draw() override;
  void on_release() override;
  void on_destroy() override;

  band showing() const;
  static hint_place place_of_hint(int step);
  // Whether what the present step's hint points at is on the screen now: a hint is never drawn over
  // something else that stands at its place on another screen.
  bool hint_on_screen() const;

 private:
  // Steps 0 to 3 point at the view's bottom-right area as the view stands when they are reached.
  void hint_from_view(int step);
  // The step's words centred on (x, y), at the size a player reads, wrapped at `wrap` scene units, with
  // `line_spacing` font units between lines.
  void draw_text(int step, double x, double y, double wrap, double line_spacing) const;

  image_id tap_ = no_image;
  image_id pixel_ = no_image;
};

}  // namespace kingdom
