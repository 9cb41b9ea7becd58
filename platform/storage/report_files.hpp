#pragma once

#include <cstddef>
#include <string>

namespace kingdom {

// Problem reports kept in the data folder: the newest is problem-report-1.txt, the one before it -2, and
// -3 the oldest; a fourth goes. Each is written whole to a temporary first, so a crash while writing
// leaves the last three as they were.
constexpr int reports_kept = 3;

// Writes `text` as the newest report; says its path in `where`, or why it could not be written.
bool keep_report_file(const std::string& folder, const std::string& text, std::string& where);

// What a crash writes as the newest report: the parts lie in memory the game keeps ready, and are read
// as they stand when the signal comes. `ring` holds `ring_used` bytes from `ring_begin` on, wrapping at
// `ring_capacity`; `frames` more frames follow them. The head is read through pointers, for a session that
// resumes a journal starts its report over.
struct crash_report_source {
  const char* const volatile* head = nullptr;
  const volatile std::size_t* head_size = nullptr;
  const char* ring = nullptr;
  std::size_t ring_capacity = 0;
  const volatile std::size_t* ring_begin = nullptr;
  const volatile std::size_t* ring_used = nullptr;
  const volatile long long* frames = nullptr;
};

// From now on a crash signal (a bad memory access, an abort, a bad instruction or sum) writes the report
// of `source` into `folder` with signal-safe calls only, then ends the game as the signal would have.
// The source must live as long as the game.
void write_report_on_crash(const std::string& folder, const crash_report_source& source);

}  // namespace kingdom
