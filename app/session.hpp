#pragma once

#include <climits>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "app/input_recorder.hpp"
#include "app/problem_journal.hpp"
#include "app/resume_journal.hpp"
#include "app/session_storage.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/services/file_analytics.hpp"
#include "platform/services/local_adverts.hpp"

namespace kingdom {

enum class start_mode { menu, new_game, continue_game };

// One run of the game over a platform: the runtime, the input of the coming frame, and the frame loop.
// Input comes from the user (live) or from a script.
class session {
 public:
  session(platform& host, local_adverts& adverts, file_analytics& analytics, bool live_input);
  ~session();
  session(const session&) = delete;
  session& operator=(const session&) = delete;

  // Starts the game. Continue plays back the resume journal the last session left, when it can be
  // trusted, and goes on live from its last whole frame; the menu offers it to its continue button.
  void start(start_mode mode);
  // Runs the game frames of one shown frame with the pending input (one, or a battle's speed, but at most
  // `most`), shows the last and waits for the next one. Returns how many game frames ran. While a
  // journal replays in slices, plays a slice instead (and its input is let go); that counts as one.
  int frame(int most = INT_MAX);
  // Runs `count` shown frames one after the other, each with its own input and its own wait, and shows
  // only the last: a display whose frames come late keeps the game's pace. Stops after the frame in
  // which the game stops.
  void frames(int count);
  bool stopped() const { return closed_ || rt_->ended(); }
  // Writes every frame's input from now on as a replayable script.
  void record_to(std::unique_ptr<input_recorder> recorder) { recorder_ = std::move(recorder); }
  // Writes the wall-clock time (Unix ns) at which the first frame has been shown, for start-up figures.
  void stamp_first_frame_to(std::string path) { first_frame_file_ = std::move(path); }
  // Writes, for every frame from now on, its wall-clock start (Unix ns) and the time (ns) its work and
  // painting took, for frame-rate figures; false when the file cannot be written.
  bool log_frames_to(const std::string& path);

  // Keeps the input from now on for problem reports, which replay with `replay_options` from the saved
  // game now in the data folder, and in the resume journal, which a game killed at any frame comes back
  // from. Call before start.
  void keep_problem_journal(const std::string& replay_options);
  // Ends the resume journal, and keeps none from now on: for a session whose state was set by other means
  // than its input (a test's), which the journal's replay could not bring back.
  void drop_resume_journal() { resume_.end(); }
  // The journal reaches the disk once a second of play: of game time and of the wall's both, so that a
  // session run faster than the clock (a benchmark, a script) writes no more often than a player's. A test
  // on its virtual clock asks for every second of game time instead.
  void flush_journal_on_game_time() { wall_paced_journal_ = false; }
  // Whether the game now is a resumed one: the journal was played back to this frame.
  bool resumed() const { return resumed_; }
  // Whether a journal is being played back in slices (see platform::replay_slice_ns): each shown frame
  // the host asks for plays a slice of it instead, with the loading bar between them, until the game
  // goes on live.
  bool resuming() const { return replay_ != nullptr; }
  // The game's version, which a journal names: one of another version is not played back.
  static const char* version();
  // The problem report of the session so far, with why it was made, and a line when a save of the session
  // failed, which its replay cannot repeat.
  std::string problem_report(const std::string& why) const;
  const problem_journal& journal() const { return journal_; }

  // Shows the toast that tells the player what was kept outside the game (a report asked for with F9, a
  // screenshot). It is not born of the game's input, so reports, recordings and the resume journal carry it
  // as a line of its own, and a replay shows it between the same frames.
  void show_notice(const std::string& words);

  runtime& rt() { return *rt_; }
  const runtime& rt() const { return *rt_; }
  platform& host() { return host_; }
  input_state& input() { return input_; }
  local_adverts& adverts() { return adverts_; }
  file_analytics& analytics() { return analytics_; }

 private:
  void run_game_frame();
  // Takes the pending input and runs the game frames of one shown frame, at most `most`.
  int run_shown_frame(int most);
  void show();
  // Keeps a report; returns the words of the toast that tells where, "" when no report is kept.
  std::string report_problem(const std::string& why);
  void enter(start_mode mode);
  // Reads the stored journal: kept in `offered_` when it can be played back, else set aside with a note.
  void look_at_journal();
  // Plays the offered journal back into a new runtime, then goes on live: at once, or begun here and
  // played on in slices, one each frame the host asks for.
  void resume();
  // Plays the journal on for a slice of the host's time (all of it where the host does not slice), and
  // goes on live once it is played.
  void play_replay();
  // A shown frame of a replay in slices: plays the next slice and shows it. Counts as a frame shown.
  int play_replay_slice();
  // Whether the slice being played has had its time.
  bool slice_spent(std::int64_t until);
  // The replay is over: the game goes on live from its last frame, or starts again from the saved game
  // there when the journal turns out to be another's.
  void finish_resume(const std::string& error);
  // Whether a replay begun waits for the host's next frame to play on.
  bool replay_waits() const { return replay_ && !in_slice_; }
  // After a game frame: puts the journal on the device when a second of game time has gone by or the
  // game ends.
  void keep_journal();
  // A save of the device's saved game is about to be written: the journal goes to the device first.
  void journal_before_save();
  void tell_journal_failure(const std::string& why);
  // The journal is on the device as of now: the next second of play is counted from here.
  void note_journal_flushed();
  // A frame of a replay has run: the loading bar shows once the replay has taken a while.
  void replayed_frame();

  platform& host_;
  session_storage storage_;
  local_adverts& adverts_;
  file_analytics& analytics_;
  std::unique_ptr<runtime> rt_;
  input_state input_;
  std::unique_ptr<input_recorder> recorder_;
  problem_journal journal_;
  journal_writer resume_;
  std::unique_ptr<journal_reading> offered_;
  struct replay_state;
  std::unique_ptr<replay_state> replay_;
  bool in_slice_ = false;
  std::string resume_note_;  // what of the last session was not restored
  std::string own_head_;     // this session's report head, from the saved game it found
  std::int64_t journal_flushed_ms_ = 0, journal_flushed_ns_ = 0;
  bool wall_paced_journal_ = true;
  std::uint64_t journal_check_frame_ = 0;    // no flush is due before this frame
  std::uint64_t journal_flushed_frame_ = 0;  // the frame of the last flush
  long long replay_frames_ = 0, replay_done_ = 0;
  std::int64_t replay_started_ns_ = 0;
  bool resumed_ = false, journal_told_ = false, note_to_show_ = false;
  bool fault_reported_ = false;
  bool live_;
  bool closed_ = false;
  std::string first_frame_file_;
  std::FILE* frame_log_ = nullptr;
};

}  // namespace kingdom
