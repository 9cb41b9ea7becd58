// The session's resume journal: keeping it as the game plays, and playing it back on Continue.
#include "app/session.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "app/options.hpp"
#include "app/report_format.hpp"
#include "app/session_replay.hpp"
#include "battle/battle_speed.hpp"
#include "frontend/sound.hpp"
#include "platform/storage/ini_text.hpp"
#include "save/load_save.hpp"
#include "save/save_format.hpp"
#include "shell/scenes.hpp"

#ifndef KINGDOM_VERSION
#define KINGDOM_VERSION "0.0.0"
#endif

namespace kingdom {

namespace {
// The journal reaches the device at least this often in game time, and at every save.
constexpr std::int64_t journal_flush_ms = 1000;
constexpr std::uint64_t fewest_frames_a_second = 25;
// A replay that takes longer than this shows the loading bar.
constexpr std::int64_t replay_bar_after_ns = 150'000'000;
// A slice of a replay reads the clock once in this many frames (a map frame replays in tens of
// microseconds), so that it overruns its time by a few frames at most.
constexpr long long replay_frames_between_clocks = 8;

std::int64_t steady_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

const char* session::version() {
  return KINGDOM_VERSION;
}

namespace {
// A game played back begins as a launch does: with no music playing until its own menu starts it (the
// menu whose Continue resumes has started it already).
void silence(platform& host) {
  audio_service& audio = host.audio();
  if (audio.is_playing(sound::music)) audio.stop(sound::music);
}

// Whether the saved game on the device is one the journal's session had: the one it started from or one
// it saved (the last, or an older one when a later save failed). "" stands for no saved game.
bool saved_game_is_the_journals(const std::string& device, const std::vector<std::string>& journals) {
  for (const std::string& text : journals)
    if (device.empty() == text.empty() && ini_document::parse(device) == ini_document::parse(text))
      return true;
  return false;
}
}  // namespace

void session::look_at_journal() {
  offered_.reset();
  std::string bytes, why;
  journal_store& store = host_.journal();
  if (!store.load(bytes, why) && why.empty()) return;
  journal_reading read;
  if (why.empty()) {
    read = read_journal(bytes, version());
    why = read.why;
  }
  if (why.empty()) {
    // A journal replays on the display it was played on, or not at all.
    options played;
    std::string error;
    apply_script_header(read.script.substr(0, read.script.find('\n')), played, error);
    if (played.display_w != std::lround(host_.display_w()) ||
        played.display_h != std::lround(host_.display_h()))
      why = "was played on a " + std::to_string(played.display_w) + " x " + std::to_string(played.display_h) +
            " display";
    // The density sizes the advert banner and the insets fit the battle view: both shape the game.
    const double density = played.density > 0 ? played.density : 1;
    const display_insets here = host_.safe_insets();
    if (why.empty() && (std::abs(density - host_.density()) > 1e-9 || played.insets.left != here.left ||
                        played.insets.top != here.top || played.insets.right != here.right ||
                        played.insets.bottom != here.bottom))
      why = "was played on a display of another density or shape";
  }
  if (why.empty()) {
    offered_ = std::make_unique<journal_reading>(std::move(read));
    return;
  }
  store.set_aside();
  resume_note_ = "play since the last save was not restored: its journal " + why;
  std::fprintf(stderr, "kingdom: %s\n", resume_note_.c_str());
}

void session::resume() {
  replay_ = std::make_unique<replay_state>(*this, std::move(offered_));
  replay_state& replay = *replay_;
  const std::string& script = replay.read->script;
  const std::string first_line = script.substr(0, script.find('\n'));
  options played;
  std::string error;
  apply_script_header(first_line, played, error);
  saved_game_of_script(script, replay.has_save, replay.save, error);
  // The game as the journal's session began it: a runtime of its own, its seed and battle speed, the
  // saved game it started from, and a problem report that starts where the journal does.
  rt_ = std::make_unique<runtime>(host_);
  host_.restart_clock();
  silence(host_);
  register_scenes(*rt_);
  rt_->set_fixed_seed(played.seed);
  rt_->set_battle_speed(played.speed > 0 ? played.speed : 1);
  input_ = input_state{};
  memory_storage files;
  if (replay.has_save) files.files()[save_format::file_name] = replay.save;
  storage_.begin_replay(std::move(files));
  // The events went out when the session was first played; the replay only keeps them, for the state.
  analytics_.keep_in_memory_only(true);
  host_.put_in_place(&storage_, &analytics_);
  const std::string tag = "# kingdom: ";
  journal_.start(report_head(first_line.substr(first_line.rfind(tag, 0) == 0 ? tag.size() : 0),
                             replay.has_save, replay.save));
  // A recording holds the game played back and what comes after: it starts where the journal does.
  if (recorder_) recorder_->begin_again(recording_head(replay_options(played), replay.has_save, replay.save));
  resume_note_.clear();
  rt_->offer_resume(false, "");
  replay_frames_ = replay.read->frames;
  replay_done_ = 0;
  replay_started_ns_ = steady_ns();
  enter(played.start);
  replay.runner.begin(script);
  // A host that slices it (the page) plays it on in its coming frames; the others play it all now.
  replay.sliced = host_.replay_slice_ns() > 0;
  if (!replay.sliced) play_replay();
}

void session::play_replay() {
  replay_state& replay = *replay_;
  // What came while the bar showed (a tap, Back) is no input of the game played back, nor of the game
  // that goes on after it: it is let go, as a loading bar lets every touch go.
  input_ = replay.input;
  const std::int64_t until = replay.sliced ? steady_ns() + host_.replay_slice_ns() : 0;
  replay.next_check = replay_done_ + 1;
  in_slice_ = true;
  std::string error;
  const bool more = replay.runner.run_some([&] { return replay.sliced && slice_spent(until); }, error);
  in_slice_ = false;
  if (more) {
    replay.input = input_;
    input_ = input_state{};
    if (steady_ns() - replay_started_ns_ > replay_bar_after_ns)
      host_.show_progress(replay_frames_ > 0 ? static_cast<double>(replay_done_) / replay_frames_ : 1);
    return;
  }
  finish_resume(error);
}

bool session::slice_spent(std::int64_t until) {
  // The clock is read every few frames only: a page's clock costs a call out of the game.
  if (replay_done_ < replay_->next_check) return false;
  replay_->next_check = replay_done_ + replay_frames_between_clocks;
  return steady_ns() >= until;
}

void session::finish_resume(const std::string& error) {
  const std::unique_ptr<replay_state> replay = std::move(replay_);
  const journal_reading& read = *replay->read;
  if (!error.empty()) std::fprintf(stderr, "kingdom: the journal's replay: %s\n", error.c_str());
  std::vector<std::string> saves = storage_.replay_saves();
  saves.insert(saves.begin(), replay->has_save ? replay->save : std::string());
  storage_.end_replay();
  analytics_.keep_in_memory_only(false);
  host_.put_in_place(&storage_, nullptr);
  std::string device;
  const bool has_device_save = host_.storage().stored_text(save_format::file_name, device);
  if (!has_device_save) device.clear();
  if (!saved_game_is_the_journals(device, saves)) {
    // The saved game was replaced since (another game's was put there): the journal is not its.
    host_.journal().set_aside();
    resume_note_ = "play since the last save was not restored: its journal belongs to another saved game";
    std::fprintf(stderr, "kingdom: %s\n", resume_note_.c_str());
    // A plain Continue of this session's own seed and speed, from the saved game there: its report, its
    // journal and its recording replay from that.
    options own;
    std::string own_error;
    apply_script_header(own_head_.substr(0, own_head_.find('\n')), own, own_error);
    own.start = start_mode::continue_game;
    rt_ = std::make_unique<runtime>(host_);
    host_.restart_clock();
    silence(host_);
    register_scenes(*rt_);
    rt_->set_fixed_seed(own.seed);
    rt_->set_battle_speed(own.speed > 0 ? own.speed : stored_battle_speed(host_.storage()));
    input_ = input_state{};
    const std::string head = report_head(replay_options(own) + " --fresh-folder", has_device_save, device);
    journal_.start(head);
    resume_.begin(version(), head);
    if (recorder_) recorder_->begin_again(recording_head(replay_options(own), has_device_save, device));
    note_to_show_ = true;
    enter(start_mode::continue_game);
    return;
  }
  // The finger that was down when the game was killed has long been lifted.
  const input_state last = input_;
  if (input_.pointer.held) {
    input_.pointer.held = false;
    input_.pointer.released = true;
  }
  for (button_state* key : {&input_.escape, &input_.back}) {
    if (!key->held) continue;
    key->held = false;
    key->released = true;
  }
  resumed_ = true;
  note_journal_flushed();
  std::string why;
  if (!resume_.attach_after_replay(host_.journal(), read, last, why)) tell_journal_failure(why);
}

void session::tell_journal_failure(const std::string& why) {
  if (journal_told_) return;
  journal_told_ = true;
  std::fprintf(stderr, "kingdom: the resume journal cannot be written: %s\n", why.c_str());
}

void session::keep_journal() {
  std::string why;
  if (!resume_.begun() || storage_.replaying()) return;
  if (!resume_.attached()) {
    // The journal of a new session replaces the old one once the game leaves the menu.
    if (rt_->scene() != main_map_scene) return;
    note_journal_flushed();
    if (!resume_.attach(host_.journal(), why)) tell_journal_failure(why);
    return;
  }
  if (stopped()) {
    // A game that ends normally leaves nothing to resume: the player quit, or closed the window with the
    // game saved as it stood. Anything else, and its journal stays for Continue.
    const load_save* agent = rt_->find<load_save>();
    const bool saved_as_it_stood =
        rt_->ended() ? host_.storage().write_failure().empty() : agent && agent->kept_progress;
    if (saved_as_it_stood) {
      resume_.end();
      return;
    }
  }
  if (!stopped() && !resume_.wants_flush()) {
    // A second of game time holds at least 25 frames (a battle's); the clocks are read only after them.
    if (rt_->frame() < journal_check_frame_) return;
    journal_check_frame_ = rt_->frame() + 1;
    // Due once the coming frame would take the play not yet written past a second.
    const std::int64_t frame_ms = 1000 / std::max(rt_->fps(), 1);
    if (rt_->now_ms() - journal_flushed_ms_ + frame_ms < journal_flush_ms) return;
    const std::int64_t waited_ns = steady_ns() - journal_flushed_ns_ + frame_ms * 1'000'000;
    if (wall_paced_journal_ && waited_ns < journal_flush_ms * 1'000'000) {
      // The wall's second is not up yet. Frames at a player's pace (a page whose game time ran a little
      // ahead of the wall) read the clock again at the next frame, so that no more than a second goes by
      // unwritten; frames running faster than the clock (a benchmark) when their pace says it is up.
      const double frames_run = static_cast<double>(rt_->frame() - journal_flushed_frame_);
      const double to_go = waited_ns > 0
                               ? frames_run * static_cast<double>(journal_flush_ms * 1'000'000 - waited_ns) /
                                     static_cast<double>(waited_ns)
                               : 1;
      journal_check_frame_ =
          rt_->frame() + static_cast<std::uint64_t>(std::clamp(to_go, 1.0, double{fewest_frames_a_second}));
      return;
    }
  }
  note_journal_flushed();
  journal_check_frame_ = rt_->frame() + fewest_frames_a_second;
  if (!resume_.flush(why)) tell_journal_failure(why);
}

void session::note_journal_flushed() {
  journal_flushed_ms_ = rt_->now_ms();
  journal_flushed_ns_ = steady_ns();
  journal_flushed_frame_ = rt_->frame();
}

void session::journal_before_save() {
  if (!resume_.begun() || storage_.replaying()) return;
  // The frame that saves is in the journal before its save is on the device: a kill between the two
  // leaves a journal whose replay makes that save again, never a saved game the journal did not make.
  resume_.count_running_frame();
  std::string why;
  // The old journal went with the saved game it belonged to: this session's takes its place now.
  if (!resume_.attached() && !resume_.attach(host_.journal(), why)) {
    tell_journal_failure(why);
    return;
  }
  note_journal_flushed();
  if (!resume_.flush(why)) tell_journal_failure(why);
}

void session::replayed_frame() {
  // A replay in slices shows its bar between them (play_replay); one played all at once, in its frames.
  if (++replay_done_ % 256 == 0 && !replay_->sliced && steady_ns() - replay_started_ns_ > replay_bar_after_ns)
    host_.show_progress(replay_frames_ > 0 ? static_cast<double>(replay_done_) / replay_frames_ : 1);
}

}  // namespace kingdom
