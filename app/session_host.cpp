/*
 * Sends the game's storage and analytics to the real platform or to memory, as `replaying_` says,
 * and pairs each open with its close to notice a written saved game.
 */
#include "app/session_host.hpp"

#include "save/save_format.hpp"

namespace kingdom {

void session_host::begin_replay(memory_storage files) {
  replay_files_ = std::move(files);
  replaying_ = true;
  analytics_.keep_in_memory_only(true);
}

void session_host::end_replay() {
  replaying_ = false;
  // Empties the replay's files: take what is needed from `replay_files()` before this call.
  replay_files_ = memory_storage();
  analytics_.keep_in_memory_only(false);
  // A save made during the replay reached only memory, so it must not count as a save point.
  saved_ = false;
}

bool session_host::keep_problem_report(const std::string& text, std::string& where) {
  if (replaying_) {
    where = "a replayed session keeps no report";
    return false;
  }
  return real_.keep_problem_report(text, where);
}

analytics_service& session_host::analytics() {
  // The event went out when the session was first played; the replay only keeps it, for the state.
  return replaying_ ? static_cast<analytics_service&>(analytics_) : real_.analytics();
}

void session_host::open(std::string_view file, bool fresh) {
  // Opening the saved game to read it leaves this false.
  writing_save_ = fresh && file == save_format::file_name;
  files().open(file, fresh);
}

void session_host::close() {
  ini_storage& f = files();
  f.close();
  // Once set, it outlasts later closes until `take_save_point`; a failed write does not set it.
  saved_ = saved_ || (writing_save_ && f.write_failure().empty());
  writing_save_ = false;
}

std::string session_host::write_failure() const {
  return replaying_ ? replay_files_.write_failure() : real_.storage().write_failure();
}

}  // namespace kingdom
