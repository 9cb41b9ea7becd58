#pragma once

#include <memory>
#include <string>

#include "app/resume_journal.hpp"
#include "app/script_runner.hpp"
#include "app/session.hpp"

namespace kingdom {

// A resume journal being played back, kept between the slices a host plays it in.
struct session::replay_state {
  replay_state(session& s, std::unique_ptr<journal_reading> reading) : read(std::move(reading)), runner(s) {}

  std::unique_ptr<journal_reading> read;
  bool has_save = false;
  std::string save;          // the saved game its session started from
  script_runner runner;      // where the replay stands in the journal's script
  input_state input;         // its own input: what comes while the bar shows is no part of it
  bool sliced = false;       // played in slices, the host drawing in between
  long long next_check = 0;  // the replayed frame at which the slice's clock is read again
};

}  // namespace kingdom
