#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/options.hpp"
#include "app/script_runner.hpp"
#include "app/session.hpp"
#include "app/state_dump.hpp"
#include "platform/headless/headless_platform.hpp"

namespace kingdom::testing {

// A folder of its own for each test, removed afterwards.
class temp_folder {
 public:
  temp_folder() {
    char pattern[] = "/tmp/kingdom-test-XXXXXX";
    path_ = mkdtemp(pattern);
  }
  ~temp_folder() { std::system(("rm -rf '" + path_ + "'").c_str()); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// A headless game driven by script lines, with its state open to assertions.
class test_session {
 public:
  explicit test_session(start_mode mode = start_mode::new_game, double w = 1280, double h = 720,
                        std::uint64_t seed = 7, const std::string& save_dir = "",
                        const display_insets& notch = {})
      : host_(w, h, KINGDOM_ASSETS, save_dir.empty() ? saves_.path() : save_dir),
        session_(host_, host_.local_advert_service(), host_.local_analytics(), false),
        runner_(session_) {
    host_.set_safe_insets(notch);
    session_.rt().set_fixed_seed(seed);
    options o;
    o.seed = seed;
    o.display_w = static_cast<int>(w);
    o.display_h = static_cast<int>(h);
    o.start = mode;
    session_.keep_problem_journal(replay_options(o) + " --fresh-folder");
    // Frames run far faster than the clock here: the journal is kept as each second of play ends.
    session_.flush_journal_on_game_time();
    session_.start(mode);
  }

  // Runs script lines; a bad line fails the test, which runs on, and the result says so.
  bool run(const std::string& script) {
    std::string error;
    const bool ran = runner_.run(script, error);
    EXPECT_TRUE(ran) << error;
    return ran;
  }
  // The test set the game's state by hand: its input no longer replays it, so it keeps no resume journal
  // (a session continued in its folder plays the saved game).
  void set_by_hand() { session_.drop_resume_journal(); }
  std::string dump() { return dump_state(session_); }
  // The problem report of the session so far, as F9 writes it.
  std::string report() { return session_.problem_report("asked for by a test"); }

  runtime& rt() { return session_.rt(); }
  session& game() { return session_; }
  headless_platform& host() { return host_; }
  const std::string& save_folder() const { return saves_.path(); }

 private:
  temp_folder saves_;
  headless_platform host_;
  session session_;
  script_runner runner_;
};

}  // namespace kingdom::testing
