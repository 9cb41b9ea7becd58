#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/input.hpp"
#include "platform/runtime/journal_store.hpp"

namespace kingdom {

// The resume journal: what a problem report holds (the head that names the seed, display, speed and
// start, the saved game the session started from, then its input as script lines), kept on the device
// as the session goes, so that a game killed at any frame comes back as it stood.
//
// Every line is eight hexadecimal digits, a space and the text: the digits check the text and the line
// before (FNV-1a over the text and its newline, begun from the line before's check), so a line changed,
// lost or moved fails, and so does every line after it. The first line names the journal and the game's
// version. A journal that outgrew its room ends with the line "# outgrown".

// The first line's text, for the game of `version`.
std::string journal_first_line(std::string_view version);

// The check of `text` (a line's text, without its newline) after the line whose check was `before`.
std::uint32_t journal_check(std::uint32_t before, std::string_view text);

// A journal as read back.
struct journal_reading {
  bool trusted = false;
  std::string why;               // why it is not, as a player reads it
  std::string script;            // the head and the input to the last whole frame, as a script
  std::size_t whole_size = 0;    // its bytes up to the last whole frame: where live play goes on
  std::uint32_t last_check = 0;  // the check of the last line kept
  long long frames = 0;          // game frames it replays
};

// Reads a journal's bytes. A torn tail (the last line cut short or not all written, as a kill while
// appending leaves it) is cut off at the last whole line; a line that fails with more lines after it, a
// head cut short, another version's journal or one that outgrew its room cannot be trusted.
journal_reading read_journal(std::string_view bytes, std::string_view version);

// Writes the journal as a session plays: each frame's input into memory taken once (no allocation per
// frame), out to the store at `flush`. Until `attach`, lines wait in memory: the menu's session keeps an
// older journal in place until the game leaves the menu.
class journal_writer {
 public:
  // A journal that grows past this is ended with "# outgrown"; half of the store's room, with room to
  // spare for its head.
  static constexpr std::size_t room = journal_store::max_size / 2;

  journal_writer();

  // A new journal of the game of `version`, from a problem report's head; kept in memory until attached.
  void begin(std::string_view version, const std::string& report_head);
  // Writes the journal so far as the store's new one, and from now on appends to it. False with why.
  bool attach(journal_store& store, std::string& why);
  // Goes on with a journal read back and replayed: the store keeps its whole frames, and the coming input
  // is told from `last` (the input the replay ended with).
  bool attach_after_replay(journal_store& store, const journal_reading& read, const input_state& last,
                           std::string& why);
  bool attached() const { return store_ != nullptr; }
  bool begun() const { return begun_; }

  // The input the coming frame runs with, and whether it says anything a script must (a frame that says
  // nothing changes none of what the lines hold); then that it ran.
  void frame(const input_state& in, bool said) {
    if (said) take(in);
  }
  void frame_run() {
    if (!running_counted_) ++frames_;
    running_counted_ = false;
  }
  // Counts the frame now running (its input is taken) as run: a save it makes is written only after a
  // journal that replays the frame, and so makes the same save. Its `frame_run` then counts nothing.
  void count_running_frame() {
    if (!running_counted_) ++frames_;
    running_counted_ = true;
  }
  // A line of the session's own that no input makes (a notice toast), between the same frames as it came.
  void note(std::string_view text);
  // Puts the frames run and the lines waiting on the device. False with why (once: then it stops).
  bool flush(std::string& why);
  // Whether the lines waiting have grown enough to be written out before their second is up.
  bool wants_flush() const;
  // The game ended normally: the journal goes.
  void end();

 private:
  void take(const input_state& in);
  void put_line(std::string_view text);
  void put_frames();

  journal_store* store_ = nullptr;
  std::string pending_;
  std::uint32_t check_ = 0;
  std::size_t size_ = 0;  // bytes written or waiting
  long long frames_ = 0;  // run since the last line
  input_state previous_;
  bool begun_ = false, outgrown_ = false, failed_ = false, running_counted_ = false;
};

}  // namespace kingdom
