/*
 * Plays headless sessions with random input until the asked number of frames is reached or a rule
 * breaks. soak() builds a soaker, whose run() starts a session whenever none is live and otherwise
 * performs one random gesture after another. Gestures write to the session's input state and
 * advance through frame(), which checks the rules after each step. The input is recorded as it is
 * played, so the first failure ends the run with a state dump and a script to replay it. Gestures,
 * game seeds and start modes all derive from the one seed.
 */
#include "tests/soak/soak_driver.hpp"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "app/input_recorder.hpp"
#include "app/report_format.hpp"
#include "app/session.hpp"
#include "app/state_dump.hpp"
#include "battle/battle_auto.hpp"
#include "platform/headless/headless_platform.hpp"
#include "platform/storage/ini_file_storage.hpp"
#include "tests/soak/invariants.hpp"
#include "tests/soak/walk_watch.hpp"

namespace kingdom {

namespace {

// A saved game far into play, so that soaks also reach the late parties, every dwelling and big battles.
void write_late_game(const std::string& folder) {
  // Nothing here is random, so a second call writes the same values; keep_for_replay() relies on
  // that to restore the save a session began with.
  ini_file_storage store(folder);
  store.open("qor.dat", true);
  store.write_real("game_data", "gold", 200000);
  store.write_real("game_data", "level", 40);
  // Odd buildings get 1 and even ones 0. The hero's ids run against the slots: slot 1 holds id 7
  // with 40, slot 7 holds id 1 with 280.
  for (int k = 1; k <= 7; ++k) {
    store.write_real("castle_section", "building" + std::to_string(k), k % 2);
    store.write_real("castle_section", "castle_slot_army_id" + std::to_string(k), k);
    store.write_real("castle_section", "castle_slot_army_amount" + std::to_string(k), 100);
    store.write_real("hero_section", "slot_army_id" + std::to_string(k), 8 - k);
    store.write_real("hero_section", "slot_army_amount" + std::to_string(k), k * 40);
  }
  store.write_real("hero_section", "max_mana", 80);
  store.write_real("hero_section", "current_mana", 80);
  for (int n = 1; n <= 40; n += 2) store.write_real("neutral_section", "neutralID" + std::to_string(n), 1);
  store.close();
}

// Owns the temporary folder, the host and the current session. The session is built on the host,
// so it is destroyed first wherever both are replaced.
class soaker {
 public:
  soaker(std::uint64_t seed, const std::string& assets, const frame_check& check)
      : seed_(seed), assets_(assets), check_(check), pick_(seed * 7919 + 17) {
    char pattern[] = "/tmp/kingdom-soak-XXXXXX";
    folder_ = mkdtemp(pattern);
  }
  ~soaker() {
    session_.reset();
    host_.reset();
    std::system(("rm -rf '" + folder_ + "'").c_str());
  }

  // The frame count is tested between gestures only, so the last one is played out and the report
  // may hold somewhat more frames than asked.
  soak_report run(long long frames) {
    while (report_.ok && report_.frames < frames) {
      if (!session_ || session_->stopped()) begin_session();
      act();
    }
    return report_;
  }

 private:
  void begin_session() {
    session_.reset();
    host_.reset();
    // The session count is read here before it is raised below. With seed 3 the second session has
    // count 1: game seed 3001, folder s1, and variant (3 + 1) % 4 = 0, a new game. Variants 0 and
    // 3 are both new games, so these make up half of any four sessions in a row.
    const std::uint64_t game_seed = seed_ * 1000 + static_cast<std::uint64_t>(report_.sessions);
    const std::string saves = folder_ + "/s" + std::to_string(report_.sessions);
    ::mkdir(saves.c_str(), 0755);
    const int variant = static_cast<int>((seed_ + static_cast<std::uint64_t>(report_.sessions)) % 4);
    start_mode mode = variant == 1   ? start_mode::continue_game
                      : variant == 2 ? start_mode::menu
                                     : start_mode::new_game;
    // The save has to be in the folder before the session starts, since continuing reads it.
    if (mode == start_mode::continue_game) write_late_game(saves);
    start_ = mode;
    ++report_.sessions;
    host_ = std::make_unique<headless_platform>(1280, 720, assets_, saves);
    session_ =
        std::make_unique<session>(*host_, host_->local_advert_service(), host_->local_analytics(), false);
    script_path_ = folder_ + "/replay.txt";
    const char* start = mode == start_mode::menu ? "menu" : mode == start_mode::new_game ? "new" : "continue";
    // Replayed with the soak's own save beside it (see the replay command), so the head carries none.
    session_->record_to(std::make_unique<input_recorder>(
        script_path_,
        script_header("--seed " + std::to_string(game_seed) + " --display 1280x720 --start " + start)));
    session_->rt().set_fixed_seed(game_seed);
    session_->start(mode);
    // The watches carry ids and counts from frame to frame, which mean nothing in another session.
    watch_ = battle_watch{};
    walks_ = walk_watch{};
  }

  // One frame, then the invariants.
  bool frame() {
    // False means that the session has stopped or a rule has broken; either way the caller drops
    // the rest of its gesture.
    if (session_->stopped()) return false;
    session_->frame(1);  // every game frame is checked, a battle's faster ones too
    ++report_.frames;
    count_screens();
    std::string broken = check_(session_->rt());
    if (broken.empty()) broken = watch_.check(session_->rt());
    if (broken.empty()) broken = walks_.check(session_->rt());
    if (broken.empty()) return true;
    report_.ok = false;
    report_.failure =
        "seed " + std::to_string(seed_) + ", frame " + std::to_string(session_->rt().frame()) + ": " + broken;
    report_.dump = dump_state(*session_);
    // Recording ends before the script is read back.
    session_->record_to(nullptr);
    std::ifstream in(script_path_);
    std::stringstream text;
    text << in.rdbuf();
    report_.replay = text.str();
    keep_for_replay();
    return false;
  }

  // The failing session outlives the soak's own folder: its script, and its save folder as it was when
  // the session began (the late-game save for a continued one).
  void keep_for_replay() {
    char pattern[] = "/tmp/kingdom-soak-replay-XXXXXX";
    // Without a folder the report still carries the script text, but no replay folder or command.
    if (!mkdtemp(pattern)) return;
    report_.replay_folder = pattern;
    const std::string saves = report_.replay_folder + "/saves",
                      script = report_.replay_folder + "/replay.txt";
    ::mkdir(saves.c_str(), 0755);
    if (start_ == start_mode::continue_game) write_late_game(saves);
    std::ofstream(script, std::ios::binary) << report_.replay;
    report_.replay_command = "kingdom --headless --save-dir " + saves + " --script " + script;
  }

  void count_screens() {
    const runtime& rt = session_->rt();
    // A frame with two of these screens up counts for both, so the sums may exceed the number of
    // frames.
    rt.each_kind_count([this](const char* name, int) {
      for (const char* screen :
           {"menu", "intro", "tutorial", "message_yes_no", "castle_ctr", "army_screen", "castle_ctr_b",
            "buy_build_info", "battle_ctr", "open_book", "cancel_magic", "battle_end", "battle_sum"})
        if (std::string(name) == screen) ++report_.screens[screen];
    });
    // Not a screen of its own: the battles the random taps have left playing themselves.
    if (const battle_auto* autoplay = rt.find<battle_auto>(); autoplay && autoplay->on)
      ++report_.screens["battle_auto_on"];
  }

  bool frames(long long n) {
    for (long long i = 0; i < n; ++i)
      if (!frame()) return false;
    return true;
  }

  // A point worth pressing: on some visible entity that lies in the view, or anywhere.
  void target(double& raw_x, double& raw_y) {
    const runtime& rt = session_->rt();
    const view_state& v = rt.view();
    const rect in_view{v.x, v.y, v.x + v.w, v.y + v.h};
    // The pointers are good for this call only, as entities may be gone after the next frame; the
    // list is therefore rebuilt each time.
    candidates_.clear();
    rt.each_entity([&](const entity& e) {
      if (e.visible && e.image.index != no_image && e.bounds().overlaps(in_view)) candidates_.push_back(&e);
    });
    const port_fit f = rt.fit();
    if (!candidates_.empty() && pick_.up_to(9) < 8) {
      // About eight presses in ten aim at an entity when there is one.
      const entity& e =
          *candidates_[static_cast<std::size_t>(pick_.up_to(static_cast<long long>(candidates_.size()) - 1))];
      const rect b = e.bounds();
      // The point keeps a tenth of the box away from each edge: a box from 100 to 200 is pressed
      // between 110 and 190. An entity partly out of view may be pressed outside it.
      const double sx = b.left + (b.right - b.left) * pick_.between(10, 90) / 100.0;
      const double sy = b.top + (b.bottom - b.top) * pick_.between(10, 90) / 100.0;
      raw_x = f.raw_x(v, sx);
      raw_y = f.raw_y(v, sy);
    } else {
      raw_x = static_cast<double>(pick_.up_to(1279));
      raw_y = static_cast<double>(pick_.up_to(719));
    }
  }

  void press(double x, double y) {
    input_state& in = session_->input();
    in.raw_x = x;
    in.raw_y = y;
    in.pointer.pressed = in.pointer.held = true;
  }
  void release() {
    input_state& in = session_->input();
    in.pointer.released = true;
    in.pointer.held = false;
  }

  void act() {
    // Out of 100 rolls, 45 tap, 10 drag, 8 hold and the rest mostly let the game run. A roll of 63
    // that misses its draw for a key falls to the next test, draws again for the background, and
    // only then lets the game run.
    const long long roll = pick_.up_to(99);
    double x = 0, y = 0;
    // Called for every gesture, even those that press nothing, so its draws are always part of the
    // random stream.
    target(x, y);
    if (roll < 45) {  // a tap: quick (down and up in one frame), or a finger's length
      press(x, y);
      const long long held = pick_.up_to(3);
      // With 0 no frame passes in between, and the next one sees pressed and released together
      // with held already false. On a failed frame the button stays down, which is harmless
      // because this session is not played further.
      if (held > 0 && !frames(held)) return;
      release();
      frames(1);
    } else if (roll < 55) {  // a drag
      press(x, y);
      if (!frame()) return;
      const long long steps = 2 + pick_.up_to(12);
      for (long long i = 0; i < steps; ++i) {
        // The steps add up without a limit, so a drag may leave the window.
        session_->input().raw_x += static_cast<double>(pick_.between(-40, 40));
        session_->input().raw_y += static_cast<double>(pick_.between(-40, 40));
        if (!frame()) return;
      }
      release();
      frames(1);
    } else if (roll < 63) {  // a long hold
      press(x, y);
      if (!frames(2 + pick_.up_to(60))) return;
      release();
      frames(1);
    } else if (roll < 64 && pick_.up_to(3) == 0) {  // Escape or Back, now and then
      button_state& key = pick_.up_to(1) ? session_->input().escape : session_->input().back;
      key.pressed = key.held = true;
      if (!frame()) return;
      key.released = true;
      key.held = false;
      frames(1);
    } else if (roll < 65 && pick_.up_to(3) == 0) {  // the app goes to the background, now and then
      session_->input().entering_background = true;
      frames(1);
    } else {  // let the game run: walks, enemy turns, animations
      frames(1 + pick_.up_to(45));
    }
  }

  std::uint64_t seed_;
  std::string assets_, folder_, script_path_;
  frame_check check_;
  // How the current session began, kept so that its save folder can be rebuilt after a failure.
  start_mode start_ = start_mode::menu;
  random_generator pick_;
  std::unique_ptr<headless_platform> host_;
  std::unique_ptr<session> session_;
  std::vector<const entity*> candidates_;
  battle_watch watch_;
  walk_watch walks_;
  soak_report report_;
};

}  // namespace

soak_report soak(std::uint64_t seed, long long frames, const std::string& asset_folder) {
  return soak(seed, frames, asset_folder, check_invariants);
}

// The given check replaces only the invariants; the battle and walk watches still run after it.
soak_report soak(std::uint64_t seed, long long frames, const std::string& asset_folder,
                 const frame_check& check) {
  soaker s(seed, asset_folder, check);
  return s.run(frames);
}

}  // namespace kingdom
