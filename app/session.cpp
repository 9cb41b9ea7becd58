#include "app/session.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "app/report_format.hpp"
#include "app/rule_faults.hpp"
#include "app/session_replay.hpp"
#include "battle/battle_speed.hpp"
#include "frontend/continue_button.hpp"
#include "frontend/tutorial.hpp"
#include "platform/storage/kept_notice.hpp"
#include "save/load_save.hpp"
#include "save/save_format.hpp"
#include "shell/message.hpp"
#include "shell/scenes.hpp"

#ifdef KINGDOM_PLANTED_CRASH
#include <csignal>
#include <cstdlib>
#endif

namespace kingdom {

namespace {
constexpr std::uint64_t rule_check_period = 32;
}  // namespace

session::session(platform& host, local_adverts& adverts, file_analytics& analytics, bool live_input)
    : host_(host),
      storage_(host.device_storage()),
      adverts_(adverts),
      analytics_(analytics),
      rt_(std::make_unique<runtime>(host_)),
      live_(live_input) {
  host_.put_in_place(&storage_, nullptr);
  storage_.call_before_save([this] { journal_before_save(); });
  register_scenes(*rt_);
  rt_->set_battle_speed(stored_battle_speed(host_.storage()));
}

session::~session() {
  // A session let go without ending (a script played to its end) leaves its journal whole to its last
  // frame.
  std::string why;
  if (!stopped() && !resume_.flush(why)) tell_journal_failure(why);
  host_.put_in_place(nullptr, nullptr);
  if (frame_log_) std::fclose(frame_log_);
}

bool session::log_frames_to(const std::string& path) {
  if (frame_log_) std::fclose(frame_log_);
  frame_log_ = std::fopen(path.c_str(), "w");
  return frame_log_ != nullptr;
}

void session::keep_problem_journal(const std::string& replay_options) {
  std::string save;
  const bool has_save = host_.storage().stored_text(save_format::file_name, save);
  own_head_ = report_head(replay_options, has_save, save);
  journal_.start(own_head_);
  resume_.begin(version(), own_head_);
}

void session::start(start_mode mode) {
  if (resume_.begun()) look_at_journal();
  if (mode == start_mode::continue_game && offered_) {
    resume();
    return;
  }
  rt_->offer_resume(offered_ != nullptr, resume_note_);
  note_to_show_ = mode == start_mode::continue_game && !resume_note_.empty();
  enter(mode);
}

void session::enter(start_mode mode) {
  // The world scene is entered as the menu leaves it: after the intro with the tutorial, or after the
  // continue button with its marker. Both are made while the menu's landscape view is current.
  runtime& rt = *rt_;
  view_state& v = rt.view();
  const double w = std::round(host_.display_w()), h = std::round(host_.display_h());
  v.w = v.port_w = std::max(w, h);
  v.h = v.port_h = std::min(w, h);
  switch (mode) {
    case start_mode::menu:
      rt.start_scene(menu_scene);
      return;
    case start_mode::new_game:
      rt.create<tutorial>(0, 0).persistent = true;
      break;
    case start_mode::continue_game: {
      // A saved game that cannot be read is kept, and no game starts over it without the player's word:
      // the menu says why, with Continue faded, as it does for a player.
      if (const std::string why = save_format::why_not_continued(host_.storage()); !why.empty()) {
        std::fprintf(stderr, "kingdom: cannot continue: %s; the menu is shown instead\n", why.c_str());
        rt.start_scene(menu_scene);
        return;
      }
      auto& marker = rt.create<continue_button>(v.w / 2, v.h * 0.7);
      marker.visible = false;
      marker.persistent = true;
      break;
    }
  }
  rt.start_scene(main_map_scene);
}

std::string session::problem_report(const std::string& why) const {
  std::string said = why;
  // A replay saves into a fresh folder of its own, where a save does not fail: the report says so.
  if (const load_save* agent = rt_->find<load_save>(); agent && !agent->first_failure().empty())
    said += "\n# a save failed in this session (" + agent->first_failure() +
            "); the replay cannot make it fail, so from that save on it may differ";
  return journal_.report(said);
}

std::string session::report_problem(const std::string& why) {
  if (!journal_.started() || storage_.replaying()) return "";
  std::string where;
  if (host_.keep_problem_report(problem_report(why), where)) return kept_notice("report", where);
  std::fprintf(stderr, "kingdom: the problem report (%s) was not kept: %s\n", why.c_str(), where.c_str());
  return kept_notice("report", "");
}

void session::show_notice(const std::string& words) {
  if (words.empty() || rt_->ended()) return;
  const std::string line = "notice " + words + "\n";
  journal_.line(line);
  resume_.note(std::string_view(line).substr(0, line.size() - 1));
  if (recorder_) recorder_->line(line);
  show_text_toast(*rt_, words);
}

void session::run_game_frame() {
  if (recorder_) recorder_->frame(input_);
  // The problem journal and the resume journal see the same input from the same start: one test serves
  // both.
  resume_.frame(input_, journal_.frame(input_));
  const bool asked = input_.report_problem;
  input_state seen = input_;
  // A shown interstitial covers the game: the pointer is its, and a tap closes it.
  if (adverts_.covering()) {
    if (input_.pointer.released) adverts_.take_tap();
    seen.pointer = button_state{};
  }
  rt_->run_frame(seen);
#ifdef KINGDOM_PLANTED_CRASH
  // Test builds only: a crash in the middle of a chosen frame, after its rules ran.
  if (const char* at = std::getenv("KINGDOM_CRASH_AT_FRAME");
      at && rt_->frame() == std::strtoull(at, nullptr, 10))
    std::raise(SIGSEGV);
#endif
  host_.advance_clock(rt_->fps());
  journal_.frame_run();
  resume_.frame_run();
  input_.settle();
  if (storage_.replaying()) replayed_frame();
  if (resume_.begun()) keep_journal();
  if (note_to_show_ && rt_->scene() == main_map_scene && !rt_->ended()) {
    note_to_show_ = false;
    show_text_toast(*rt_, resume_note_);
  }
  if (rt_->take_resume_request() && offered_) {
    resume();
    return;
  }
  runtime& rt = *rt_;
  const bool by_link = rt.take_problem_report_request();
  if (asked || by_link) {
    const std::string told = report_problem("asked for by the player");
    // The menu's link is the game's own input: a replay asks for its report, and shows its toast, again.
    if (by_link) {
      if (!told.empty()) show_text_toast(rt, told);
    } else {
      show_notice(told);
    }
  }
  // A broken rule is reported once a launch: the session it came from is what we need to see. Checked
  // about once a second (half a microsecond each time, on the map), so that the game hardly pays for it.
  if (!fault_reported_ && journal_.started() && rt.frame() % rule_check_period == 0) {
    if (const std::string fault = find_rule_fault(rt); !fault.empty()) {
      fault_reported_ = true;
      std::fprintf(stderr, "kingdom: a fault: %s\n", fault.c_str());
      report_problem("the game found a fault: " + fault);
    }
  }
}

int session::run_shown_frame(int most) {
  if (!host_.pump_events(live_ && !storage_.replaying() ? &input_ : nullptr) ||
      !host_.damaged_art().empty()) {
    // Closing is heard whoever drives the input, and damaged art closes the game too; this last frame
    // still runs and keeps the progress.
    closed_ = true;
    input_.entering_background = true;
  }
  // A faster battle runs several game frames, each with its own rules and clock, and shows the last; the
  // input that came in applies to the first, as it would at 1x.
  int run = 0;
  do {
    run_game_frame();
    ++run;
  } while (run < most && run < game_frames_per_shown_frame(*rt_) && !stopped() && !replay_waits());
  return run;
}

namespace {
std::int64_t wall_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}
}  // namespace

int session::frame(int most) {
  if (replay_waits()) return play_replay_slice();
  const std::int64_t started = frame_log_ ? wall_ns() : 0;
  const int run = run_shown_frame(most);
  show();
  if (frame_log_)
    std::fprintf(frame_log_, "%lld %lld\n", static_cast<long long>(started),
                 static_cast<long long>(wall_ns() - started));
  // The last frame of a game that has ended waits for no next one.
  if (!stopped() && !storage_.replaying()) host_.wait_for_next_frame(rt_->fps());
  return run;
}

void session::frames(int count) {
  if (replay_waits()) {
    play_replay_slice();
    return;
  }
  for (int i = 0; i < count; ++i) {
    // A replay begun in one of them goes on in slices, from the host's next frame.
    if (i > 0 && (stopped() || replay_waits())) break;
    run_shown_frame(INT_MAX);
    if (i + 1 == count || stopped()) show();
    if (!stopped() && !storage_.replaying()) host_.wait_for_next_frame(rt_->fps());
  }
}

int session::play_replay_slice() {
  play_replay();
  // Its last slice shows the game that goes on; the others leave the bar.
  show();
  return 1;
}

void session::show() {
  if (!storage_.replaying()) {
    host_.present(rt_->last_frame(), rt_->view());
    if (std::string words; host_.take_notice(words)) show_notice(words);
  }
  if (!first_frame_file_.empty()) {
    if (std::FILE* out = std::fopen(first_frame_file_.c_str(), "w")) {
      std::fprintf(out, "%lld\n", static_cast<long long>(wall_ns()));
      std::fclose(out);
    }
    first_frame_file_.clear();
  }
}

}  // namespace kingdom
