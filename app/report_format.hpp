#pragma once

#include <string>
#include <string_view>

namespace kingdom {

// A problem report is a script: its first line names what the replay needs (seed, display, start, speed,
// "--fresh-folder"), then comes the saved game the session found in its data folder, as a block, then
// the input. The block is the file's own lines between "begin qor.dat" and "end qor.dat", or, for a file
// that is not plain text lines, its bytes in hexadecimal between "begin qor.dat hex" and "end qor.dat".

// The report's head: the header line for `replay_options`, a line on how to replay it, and the block of
// `save` when `has_save`.
std::string report_head(const std::string& replay_options, bool has_save, const std::string& save);

// A script's header line: what a replay needs to start as the session did.
std::string script_header(const std::string& replay_options);

// The head of a recording (--record): the header line for `replay_options`, which replays in a fresh data
// folder, and the block of `save` when `has_save`, as a report carries it, so that the recording replays
// the same in any folder.
std::string recording_head(const std::string& replay_options, bool has_save, const std::string& save);

// Whether a script is the replay of a session, made by the game: a problem report, or a recording that
// carries its saved game.
bool is_replay_of_a_session(std::string_view script);

// The saved game a script carries: false with the reason when its block is broken; `has_save` says
// whether there is one.
bool saved_game_of_script(std::string_view script, bool& has_save, std::string& save, std::string& error);

// Whether a script line opens the saved game's block, and whether it closes it: a script runner passes
// over the block.
bool opens_save_block(std::string_view line);
bool closes_save_block(std::string_view line);

}  // namespace kingdom
