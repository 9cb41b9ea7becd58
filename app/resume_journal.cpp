/*
 * Turns a session into checked lines, and those lines back into a script. Writing goes through
 * put_line, which chains each check from the one before and gathers lines in pending_ until attach
 * or flush hands them to the store. read_journal walks the same chain from 0 and keeps the script
 * only up to the last counted frame. A new journal needs begin and then attach; a resumed one goes
 * on through attach_after_replay, from the size and check the reading ended on.
 */
#include "app/resume_journal.hpp"

#include <cstdio>

#include "app/input_lines.hpp"

namespace kingdom {

namespace {
constexpr std::string_view first_words = "small-kingdom resume journal ", input_mark = "# input",
                           outgrown_mark = "# outgrown", frames_word = "frames ";
// Lines wait in memory up to about this much before they are written out early.
constexpr std::size_t pending_room = 64 * 1024;

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The check written at the start of a line, or false when there is none.
bool written_check(std::string_view line, std::uint32_t& check) {
  // Nine characters are enough: a check, its space and an empty text.
  if (line.size() < 9 || line[8] != ' ') return false;
  check = 0;
  for (int i = 0; i < 8; ++i) {
    const int v = hex_value(line[static_cast<std::size_t>(i)]);
    if (v < 0) return false;
    check = check << 4 | static_cast<std::uint32_t>(v);
  }
  return true;
}

// "frames N": N, or 0 for any other line.
long long frames_of(std::string_view text) {
  if (text.substr(0, frames_word.size()) != frames_word) return 0;
  long long n = 0;
  for (char c : text.substr(frames_word.size())) {
    // The limit is tested before the multiplication, so `n` stays near 10^13 at most and cannot
    // overflow. A malformed count gives 0, and read_journal then keeps the line without taking it
    // as a whole frame.
    if (c < '0' || c > '9' || n > 1000000000000LL) return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}
}  // namespace

std::string journal_first_line(std::string_view version) {
  return std::string(first_words) + std::string(version);
}

std::uint32_t journal_check(std::uint32_t before, std::string_view text) {
  std::uint32_t h = before ^ 2166136261u;
  for (char c : text) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return (h ^ '\n') * 16777619u;
}

journal_reading read_journal(std::string_view bytes, std::string_view version) {
  journal_reading r;
  std::uint32_t check = 0;
  std::size_t at = 0, script_whole = 0;
  int line_no = 0;
  bool in_head = true;
  while (at < bytes.size()) {
    const std::size_t end = bytes.find('\n', at);
    const std::string_view line =
        bytes.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    std::uint32_t written = 0;
    // The order matters: written_check fills `written` and proves the line has its nine characters
    // before either is relied on.
    const bool whole = end != std::string_view::npos && written_check(line, written) &&
                       written == journal_check(check, line.substr(9));
    // A broken first line that still shows the journal's opening words at or near its start is
    // treated as damage or a torn head, not as a foreign file.
    if (!whole && line_no == 0 &&
        line.substr(0, first_words.size() + 9).find(first_words) == std::string_view::npos) {
      r.why = "is not one of this game's";
      return r;
    }
    if (!whole) {
      // A kill while appending leaves the last line cut short or half written: it goes. A bad line with
      // whole lines after it is damage.
      const bool torn_tail =
          end == std::string_view::npos || bytes.find('\n', end + 1) == std::string_view::npos;
      if (!torn_tail) {
        r.why = "is damaged at line " + std::to_string(line_no + 1);
        return r;
      }
      break;
    }
    const std::string_view text = line.substr(9);
    check = written;
    at = end + 1;
    ++line_no;
    if (line_no == 1) {
      if (text.substr(0, first_words.size()) != first_words) {
        r.why = "is not one of this game's";
        return r;
      }
      if (text != journal_first_line(version)) {
        r.why = "was written by another version of the game (" +
                std::string(text.substr(first_words.size())) + ")";
        return r;
      }
      continue;
    }
    if (in_head) {
      if (text == input_mark) {
        in_head = false;
        // A session killed before its first counted frame can resume too, from the head alone with
        // `frames` at 0.
        r.whole_size = at;
        r.last_check = check;
        script_whole = r.script.size();
      } else {
        r.script.append(text);
        r.script += '\n';
      }
      continue;
    }
    if (text == outgrown_mark) {
      r.why = "outgrew its room";
      return r;
    }
    r.script.append(text);
    r.script += '\n';
    // Only a count moves the resume point. After "frames 12", an input line and a torn line, the
    // script, size and check all stand just behind "frames 12".
    if (const long long n = frames_of(text); n > 0) {
      r.frames += n;
      r.whole_size = at;
      r.last_check = check;
      script_whole = r.script.size();
    }
  }
  if (line_no == 0) {
    r.why = bytes.empty() ? "is empty" : "was cut short in its head";
    return r;
  }
  if (in_head) {
    r.why = "was cut short in its head";
    return r;
  }
  // Input with no frame run after it never took effect: live play goes on from the last whole frame.
  r.script.resize(script_whole);
  r.trusted = true;
  return r;
}

journal_writer::journal_writer() {
  pending_.reserve(pending_room + 2 * input_lines_room);
}

void journal_writer::put_line(std::string_view text) {
  if (outgrown_) return;
  // The last line that fits is the mark that says the journal outgrew its room.
  outgrown_ = size_ + 9 + text.size() + 1 + 9 + outgrown_mark.size() + 1 > room;
  // The test above holds back 9 + 10 + 1 = 20 bytes for the mark, so it still fits when a line
  // does not. The check covers what is written, or the chain would break at the mark.
  const std::string_view written = outgrown_ ? outgrown_mark : text;
  check_ = journal_check(check_, written);
  char digits[16];
  std::snprintf(digits, sizeof digits, "%08x ", static_cast<unsigned>(check_));
  // Into memory reserved once: a frame's lines allocate nothing.
  pending_.append(digits, 9);
  pending_.append(written.data(), written.size());
  pending_ += '\n';
  size_ += 9 + written.size() + 1;
}

void journal_writer::begin(std::string_view version, const std::string& report_head) {
  // Lets go of an attached store without ending it; the new journal reaches a store only through
  // attach.
  store_ = nullptr;
  pending_.clear();
  check_ = 0;
  size_ = 0;
  frames_ = 0;
  previous_ = input_state{};
  outgrown_ = failed_ = running_counted_ = false;
  begun_ = true;
  put_line(journal_first_line(version));
  const std::string_view head = report_head;
  for (std::size_t start = 0; start < head.size();) {
    std::size_t end = head.find('\n', start);
    if (end == std::string_view::npos) end = head.size();
    put_line(head.substr(start, end - start));
    start = end + 1;
  }
  put_line(input_mark);
}

bool journal_writer::attach(journal_store& store, std::string& why) {
  if (!begun_ || failed_) return false;
  // `pending_` must still hold everything since begin, the first line included, for this starts
  // the store's journal afresh and later flushes only add to it.
  if (!store.start(pending_, why)) {
    failed_ = true;
    pending_.clear();
    return false;
  }
  pending_.clear();
  store_ = &store;
  return true;
}

bool journal_writer::attach_after_replay(journal_store& store, const journal_reading& read,
                                         const input_state& last, std::string& why) {
  begun_ = true;
  outgrown_ = failed_ = false;
  pending_.clear();
  frames_ = 0;
  running_counted_ = false;
  previous_ = last;
  if (!store.keep_first(read.whole_size, why)) {
    failed_ = true;
    store_ = nullptr;
    return false;
  }
  // The next line is chained to the last one kept, so read_journal finds one unbroken journal
  // across the resume.
  check_ = read.last_check;
  size_ = read.whole_size;
  store_ = &store;
  return true;
}

void journal_writer::put_frames() {
  // Quiet frames add up to a single line: 120 of them give "frames 120". note and take put it
  // before their own lines, so those replay after the frames that came first.
  if (frames_ == 0) return;
  char line[32];
  const int n = std::snprintf(line, sizeof line, "frames %lld", frames_);
  put_line(std::string_view(line, static_cast<std::size_t>(n)));
  frames_ = 0;
}

void journal_writer::note(std::string_view text) {
  if (!begun_ || failed_ || outgrown_) return;
  put_frames();
  put_line(text);
}

void journal_writer::take(const input_state& in) {
  if (!begun_ || failed_ || outgrown_) {
    previous_ = in;
    return;
  }
  {
    put_frames();
    char lines[input_lines_room];
    const std::size_t n = input_lines(previous_, in, lines);
    for (std::size_t start = 0; start < n;) {
      std::size_t end = start;
      while (end < n && lines[end] != '\n') ++end;
      put_line(std::string_view(lines + start, end - start));
      start = end + 1;
    }
  }
  previous_ = in;
}

bool journal_writer::flush(std::string& why) {
  // Without a store the lines go on waiting. After a failure this gives true, so the reason is
  // told once.
  if (!store_ || failed_) return true;
  // Without this count read_journal would drop the latest input, as nothing would show that its
  // frame ran. Splitting a run changes nothing: "frames 120" and "frames 180" replay as 300.
  put_frames();
  if (pending_.empty()) return true;
  const bool ok = store_->append(pending_, why);
  pending_.clear();
  if (!ok) failed_ = true;
  return ok;
}

bool journal_writer::wants_flush() const {
  return pending_.size() >= pending_room;
}

void journal_writer::end() {
  // A store whose append failed is still ended here, since flush leaves store_ set.
  if (store_) store_->end();
  store_ = nullptr;
  begun_ = false;
  pending_.clear();
}

}  // namespace kingdom
