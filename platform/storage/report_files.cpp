#include "platform/storage/report_files.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/storage/file_error.hpp"
#include "platform/storage/write_all.hpp"

namespace kingdom {

namespace {
constexpr const char* temporary_name = "problem-report.tmp";

std::string report_name(int k) {
  return "problem-report-" + std::to_string(k) + ".txt";
}

// The paths a crash uses, made before any crash can come: nothing may be allocated in a signal handler.
struct crash_paths {
  char temporary[4096] = {};
  char reports[reports_kept][4096] = {};
};
crash_paths paths;
crash_report_source source;
struct sigaction before[NSIG];
char alternate_stack[64 * 1024];
constexpr int crash_signals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

// The newest report takes the temporary's place; the others move one down and the oldest goes.
bool rotate_in(const char* temporary, const char* const* reports) {
  for (int k = reports_kept - 1; k > 0; --k) ::rename(reports[k - 1], reports[k]);
  return ::rename(temporary, reports[0]) == 0;
}

void on_crash(int signal_number) {
  const int fd = ::open(paths.temporary, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd >= 0) {
    static const char why[] = "# reported: the game crashed\n";
    bool ok = write_all(fd, *source.head, *source.head_size) && write_all(fd, why, sizeof why - 1);
    const std::size_t begin = *source.ring_begin, used = *source.ring_used;
    const std::size_t first = used < source.ring_capacity - begin ? used : source.ring_capacity - begin;
    ok = ok && write_all(fd, source.ring + begin, first) && write_all(fd, source.ring, used - first);
    if (const long long frames = *source.frames; ok && frames > 0) {
      // "frames N\n", the digits made by hand: printf may allocate.
      char line[32] = "frames ";
      char digits[24];
      int n = 0;
      for (long long v = frames; v > 0; v /= 10) digits[n++] = static_cast<char>('0' + v % 10);
      std::size_t at = 7;
      while (n > 0) line[at++] = digits[--n];
      line[at++] = '\n';
      ok = write_all(fd, line, at);
    }
    ok = ::fsync(fd) == 0 && ok;
    ::close(fd);
    const char* reports[reports_kept];
    for (int k = 0; k < reports_kept; ++k) reports[k] = paths.reports[k];
    if (ok && rotate_in(paths.temporary, reports)) {
      static const char told[] = "kingdom: the game crashed; a problem report is in the data folder\n";
      write_all(2, told, sizeof told - 1);
    }
  }
  // Then the signal goes where it went before (a sanitizer's report, or the end of the game with its core).
  ::sigaction(signal_number, &before[signal_number], nullptr);
  ::raise(signal_number);
}
}  // namespace

bool keep_report_file(const std::string& folder, const std::string& text, std::string& where) {
  const std::string temporary = folder + "/" + temporary_name;
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) {
    where = "cannot write " + temporary + ": " + file_error_text(errno);
    return false;
  }
  bool ok = write_all(fd, text.data(), text.size());
  const int error = errno;
  ok = ::fsync(fd) == 0 && ok;
  ::close(fd);
  std::string names[reports_kept];
  const char* reports[reports_kept];
  for (int k = 0; k < reports_kept; ++k) {
    names[k] = folder + "/" + report_name(k + 1);
    reports[k] = names[k].c_str();
  }
  if (!ok || !rotate_in(temporary.c_str(), reports)) {
    where = "cannot write " + names[0] + ": " + file_error_text(ok ? errno : error);
    ::unlink(temporary.c_str());
    return false;
  }
  where = names[0];
  return true;
}

void write_report_on_crash(const std::string& folder, const crash_report_source& from) {
  auto put = [](char* into, const std::string& path) {
    std::snprintf(into, sizeof paths.temporary, "%s", path.c_str());
  };
  put(paths.temporary, folder + "/" + temporary_name);
  for (int k = 0; k < reports_kept; ++k) put(paths.reports[k], folder + "/" + report_name(k + 1));
  source = from;
  // A stack of its own, so that a stack overflow is reported too.
  stack_t stack{};
  stack.ss_sp = alternate_stack;
  stack.ss_size = sizeof alternate_stack;
  ::sigaltstack(&stack, nullptr);
  struct sigaction action {};
  action.sa_handler = on_crash;
  action.sa_flags = SA_ONSTACK | SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (int s : crash_signals) ::sigaction(s, &action, &before[s]);
}

}  // namespace kingdom
