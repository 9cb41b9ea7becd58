/*
 * Writes the head of a replayable script and reads the saved game back out of one. Both heads go
 * through saved_game_part, which stores the save as its own lines or as hexadecimal, and
 * saved_game_of_script undoes either form. Writer and reader share the marker constants and
 * trimmed, so no line inside a written block can pass for its end.
 */
#include "app/report_format.hpp"

#include <cstdio>

namespace kingdom {

namespace {
constexpr std::string_view opening = "begin qor.dat", opening_hex = "begin qor.dat hex",
                           closing = "end qor.dat";
constexpr std::string_view report_line =
    "# A Small Kingdom problem report: `kingdom --headless --script THIS_FILE --dump state.json` replays "
    "it\n";

// Markers still match when carriage returns or spaces have been left at a line's end; spaces in
// front of a marker still count.
std::string_view trimmed(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
  return line;
}

// Plain lines of printable text, each ended, none that would close the block early.
bool plain_lines(const std::string& text) {
  // A last line with no newline would come back with one added, so such text goes out as
  // hexadecimal. Empty text passes and gives a block with no lines.
  if (!text.empty() && text.back() != '\n') return false;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      // Compared as closes_save_block does it, so "end qor.dat" with spaces after it counts too.
      if (trimmed(std::string_view(text).substr(start, i - start)) == closing) return false;
      start = i + 1;
    } else if ((c < 0x20 && c != '\t') || c >= 0x7f) {
      // Carriage returns and bytes from 0x7f up end here, so a file with Windows line ends takes
      // the hexadecimal form.
      return false;
    }
  }
  return true;
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}
}  // namespace

bool opens_save_block(std::string_view line) {
  line = trimmed(line);
  return line == opening || line == opening_hex;
}

bool closes_save_block(std::string_view line) {
  return trimmed(line) == closing;
}

namespace {
// How the script replays, and the block of the saved game it starts from.
std::string saved_game_part(bool has_save, const std::string& save) {
  if (!has_save)
    return "# in a fresh data folder, which holds no saved game, as the session found its own.\n";
  std::string head =
      "# in a fresh data folder, from the saved game below (the one the session started with).\n";
  if (plain_lines(save)) return head + std::string(opening) + "\n" + save + std::string(closing) + "\n";
  head += std::string(opening_hex) + "\n";
  static const char digits[] = "0123456789abcdef";
  for (std::size_t i = 0; i < save.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(save[i]);
    head += digits[c >> 4];
    head += digits[c & 15];
    // Each line holds 32 bytes as 64 digits: a save of 40 bytes gives lines of 64 and 16 digits.
    // The second test ends the short last line.
    if (i % 32 == 31 || i + 1 == save.size()) head += '\n';
  }
  return head + std::string(closing) + "\n";
}
}  // namespace

std::string script_header(const std::string& replay_options) {
  return "# kingdom: " + replay_options + "\n";
}

std::string report_head(const std::string& replay_options, bool has_save, const std::string& save) {
  return script_header(replay_options) + std::string(report_line) + saved_game_part(has_save, save);
}

std::string recording_head(const std::string& replay_options, bool has_save, const std::string& save) {
  return script_header(replay_options + " --fresh-folder") +
         "# A Small Kingdom recording: `kingdom --script THIS_FILE` replays it\n" +
         saved_game_part(has_save, save);
}

// A recording made without a saved game has neither a block nor the report's line, so it gives
// false.
bool is_replay_of_a_session(std::string_view script) {
  for (std::size_t start = 0; start < script.size();) {
    std::size_t end = script.find('\n', start);
    if (end == std::string_view::npos) end = script.size();
    const std::string_view line = script.substr(start, end - start);
    // The report's line on how to replay it, without its line end.
    if (opens_save_block(line) || trimmed(line) == report_line.substr(0, report_line.size() - 1)) return true;
    start = end + 1;
  }
  return false;
}

bool saved_game_of_script(std::string_view script, bool& has_save, std::string& save, std::string& error) {
  has_save = false;
  save.clear();
  bool inside = false, hex = false;
  std::size_t start = 0;
  for (int line_no = 1; start < script.size(); ++line_no) {
    std::size_t end = script.find('\n', start);
    if (end == std::string_view::npos) end = script.size();
    const std::string_view line = script.substr(start, end - start);
    start = end + 1;
    if (!inside) {
      if (!opens_save_block(line)) continue;
      // `has_save` stays true after the block closes, so a second opening is caught however late
      // it comes. The comma sets `error` first and then returns false.
      if (has_save) return error = "script line " + std::to_string(line_no) + ": a second saved game", false;
      inside = has_save = true;
      hex = trimmed(line) == opening_hex;
    } else if (closes_save_block(line)) {
      inside = false;
    } else if (!hex) {
      // Kept untrimmed, for trailing spaces belong to the save.
      save.append(line);
      save += '\n';
    } else {
      const std::string_view digits = trimmed(line);
      // An odd number of digits fails before any byte is read; an empty line passes and adds
      // nothing.
      bool bytes = digits.size() % 2 == 0;
      for (std::size_t i = 0; bytes && i < digits.size(); i += 2) {
        const int high = hex_value(digits[i]), low = hex_value(digits[i + 1]);
        bytes = high >= 0 && low >= 0;
        save += static_cast<char>(high * 16 + low);
      }
      if (!bytes) return error = "script line " + std::to_string(line_no) + ": not hexadecimal bytes", false;
    }
  }
  if (inside) return error = "the saved game's block has no \"end qor.dat\"", false;
  return true;
}

}  // namespace kingdom
