#pragma once

#include <cstdint>
#include <string>

#include "platform/runtime/draw_list.hpp"
#include "platform/runtime/image_registry.hpp"
#include "platform/runtime/input.hpp"
#include "platform/runtime/journal_store.hpp"
#include "platform/runtime/services.hpp"
#include "platform/runtime/view.hpp"

namespace kingdom {

enum class os_kind { desktop, ios, android };

// What the game needs of the machine it runs on. Two backends implement it: a window with SDL and a
// headless one on a virtual clock.
class platform {
 public:
  virtual ~platform() = default;

  virtual double display_w() const = 0;
  virtual double display_h() const = 0;
  // Display pixels per density-independent pixel (a 160th of an inch; a CSS pixel in a page): what sizes
  // a finger's targets.
  virtual double density() const = 0;
  virtual display_insets safe_insets() const = 0;
  // Game time: it moves on by one frame period with every frame the game runs (advance_clock), so that a
  // session replays on the same frames and a faster battle shortens its waits with its frames.
  virtual std::int64_t now_ms() const = 0;
  virtual std::uint64_t entropy() = 0;  // a seed taken from the clock
  virtual os_kind os() const = 0;
  virtual void set_fullscreen(bool on) = 0;

  // Takes the operating system's events. With `live`, the pointer and keys follow the user; without,
  // input comes from elsewhere (a script) and only closing the window is heard. False once the user has
  // closed the window.
  virtual bool pump_events(input_state* live) = 0;
  // Shows a finished frame and waits until the next one is due at `fps` frames per second. A battle played
  // faster runs several game frames for each frame shown.
  virtual void present(const draw_list& frame, const view_state& view) = 0;
  virtual void wait_for_next_frame(int fps) = 0;
  // One game frame has run at `fps` frames per second: game time moves on by its period.
  virtual void advance_clock(int fps) = 0;
  // Game time starts again from 0, as at launch: a resumed session replays its journal from its start.
  virtual void restart_clock() = 0;
  // Keeps a problem report where the player can find it (the data folder, and says so on stderr, or a
  // download in a page); says where in `where`, or why not.
  virtual bool keep_problem_report(const std::string& text, std::string& where) = 0;
  // What the platform kept for the player outside the game since it was last asked (F12's screenshot), in
  // the words of the toast that tells where ("screenshot kept: ..."), moved into `words`; false, and
  // `words` untouched, when nothing. Asked every shown frame: nothing to tell costs no string.
  virtual bool take_notice(std::string& /*words*/) { return false; }
  // Writes the last frame shown (or `frame`, when nothing is shown) as a PNG.
  virtual bool save_shot(const draw_list& frame, const view_state& view, const std::string& path) = 0;

  // "" while the game's pictures serve; once one is found damaged as it is decoded, the one line that
  // says so. No frame that needs it is shown, and the game stops as at a start-up with damaged assets.
  virtual const std::string& damaged_art() const {
    static const std::string none;
    return none;
  }
  // Shows how far a long piece of work without frames has come (0 to 1), with the look of the pictures'
  // loading bar: a resumed game's replay.
  virtual void show_progress(double) {}
  // How long (ns of real time) a resumed game's replay may run before the host gets its thread back to
  // draw the bar and hear the player; the replay then goes on in the host's next frames. 0: it runs all
  // at once (the window and headless, whose bar is drawn from inside it).
  virtual std::int64_t replay_slice_ns() const { return 0; }

  // What the player should know of where the game is kept, said once on the menu: "" where saves last,
  // else one line (a page whose browser keeps no site data, or may clear it with the window).
  virtual std::string storage_note() const { return ""; }
  // Whether a newer version of the game is ready to run (a page's next build has arrived), and taking it:
  // the game starts again in the new version. Only the menu offers it, never in the middle of a game.
  virtual bool update_ready() { return false; }
  virtual void take_update() {}

  virtual image_registry& images() = 0;
  // The storage and analytics the game uses: the device's own, unless the session puts others in their
  // place (its own view of the files, and while a resume journal replays, files in memory and events
  // kept only in memory).
  ini_storage& storage() { return storage_in_place_ ? *storage_in_place_ : device_storage(); }
  analytics_service& analytics() { return analytics_in_place_ ? *analytics_in_place_ : device_analytics(); }
  void put_in_place(ini_storage* storage, analytics_service* analytics) {
    storage_in_place_ = storage;
    analytics_in_place_ = analytics;
  }
  virtual ini_storage& device_storage() = 0;
  virtual analytics_service& device_analytics() = 0;
  virtual journal_store& journal() = 0;
  virtual audio_service& audio() = 0;
  virtual advert_service& adverts() = 0;

 private:
  ini_storage* storage_in_place_ = nullptr;
  analytics_service* analytics_in_place_ = nullptr;
};

}  // namespace kingdom
