/*
 * Turns the command line into an options struct, and the struct back into text. parse_options()
 * reads word by word and stops at the first bad one, and apply_script_header() puts a script's
 * first line through the same parser to fill in what the command line left open. replay_options()
 * writes a line that this parser reads back, which closes the circle for recordings and reports.
 * An option that affects a replay therefore has to be handled in all three, and in the help text.
 */
#include "app/options.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "data/catalogue.hpp"
#include "platform/runtime/plain_text.hpp"

namespace kingdom {

namespace {
// A whole number of at most 2^64 - 1, in plain digits.
bool whole(const std::string& text, unsigned long long& out) {
  // strtoull() by itself skips leading blanks and takes a sign, turning "-1" into
  // 18446744073709551615; asking for a digit first rules both out.
  if (text.empty() || text[0] < '0' || text[0] > '9') return false;
  char* end = nullptr;
  // strtoull() sets errno when the number overflows but does not clear it on success, so an older
  // error would otherwise be taken for its own.
  errno = 0;
  out = std::strtoull(text.c_str(), &end, 10);
  return *end == '\0' && errno == 0;
}

// The battle speeds as the help and the errors name them: "1, 2 or 3", or "1|2|3".
std::string speed_choices(const char* between, const char* last) {
  std::string text;
  for (int i = 0; i < battle_speed_count; ++i) {
    if (i > 0) text += i + 1 == battle_speed_count ? last : between;
    text += std::to_string(battle_speeds[i]);
  }
  return text;
}

// A number in as many digits as read back to the same value: "2.625", "47".
std::string exact_number(double value) {
  char text[32];
  // Seventeen significant digits bring any IEEE double back unchanged. 2.625 prints as it stands,
  // while 0.1 becomes 0.10000000000000001.
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}
}  // namespace

std::string usage_text() {
  std::string speed_line = "  --speed " + speed_choices("|", "|");
  // Pads the option to 24 characters, the column where the other descriptions begin. A longer list
  // of speeds still gets one space after it.
  speed_line.resize(std::max<std::size_t>(speed_line.size() + 1, 24), ' ');
  speed_line += "the battles' speed at the start (default: the one last chosen)\n";
  return "usage: kingdom [options]\n"
         "  --headless            run without a window, on a virtual clock\n"
         "  --display WxH         the display size the game is told (default 1280x720)\n"
         "  --density D           display pixels per density-independent pixel, 1 to 4, as a phone's\n"
         "                        display has (default: the machine's; 1 headless); sizes the advert banner\n"
         "  --insets L,T,R,B      a notch's and rounded corners' reach from each edge, in display pixels,\n"
         "                        which the game keeps its controls clear of (default 0,0,0,0)\n"
         "  --seed N              seed every random draw from N, so a session replays exactly\n"
         "  --save-dir DIR        where the saved game qor.dat lives\n"
         "                        (default: $XDG_DATA_HOME/small-kingdom or ~/.local/share/small-kingdom)\n"
         "  --assets DIR          where the built assets are (default: found beside the game)\n"
         "  --start menu|new|continue\n"
         "                        menu: the normal launch; new: a new game with the tutorial;\n"
         "                        continue: the saved game (the menu, saying why, when it cannot be read)\n"
         "  --script FILE         play a session from a script\n"
         "  --dump FILE           write the game's state as JSON when the session ends\n"
         "  --record FILE         write the session's input as a script that --script replays\n" +
         speed_line +
         "  --fresh-folder        play in a new, empty data folder, removed at the end, instead of the\n"
         "                        saved games' folder (a problem report replays so)\n"
         "  --first-frame-file FILE\n"
         "                        write the time at which the first frame was shown (Unix ns)\n"
         "  --frame-log FILE      write a line a frame: when it started (Unix ns) and how long its work\n"
         "                        and painting took (ns), the sleep to the next frame left out\n"
         "  --help                this text\n"
         "  --version             the game's version\n";
}

// Reads from argv[1] on, as argv[0] is the program's name. On failure it returns false with the
// reason in error, and out keeps what was read before the bad word. When an option with a value is
// repeated, the last one counts.
bool parse_options(int argc, char** argv, options& out, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the next word as the option's value and moves i past it, so the loop does not read it
    // as an option. Dashes make no difference: "--dump --headless" names a file called
    // "--headless".
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) {
        error = arg + " needs a value";
        return false;
      }
      into = argv[++i];
      // An empty value would silently mean the default.
      if (into.empty()) {
        error = arg + " needs a value, not an empty one";
        return false;
      }
      return true;
    };
    std::string v;
    if (arg == "--headless") {
      out.headless = true;
    } else if (arg == "--help" || arg == "-h") {
      out.help = true;
    } else if (arg == "--version") {
      out.version = true;
    } else if (arg == "--display") {
      if (!value(v)) return false;
      const auto x = v.find('x');
      unsigned long long w = 0, h = 0;
      // The split is at the first x, so "1280x720x2" fails when whole() meets "720x2". The limits
      // are checked on the wide type, before the casts to int below could cut a number short.
      if (x == std::string::npos || !whole(v.substr(0, x), w) || !whole(v.substr(x + 1), h) || w < 320 ||
          h < 240 || w > 16384 || h > 16384) {
        error = "--display takes WxH, from 320x240 to 16384x16384";
        return false;
      }
      out.display_given = true;
      out.display_w = static_cast<int>(w);
      out.display_h = static_cast<int>(h);
    } else if (arg == "--density") {
      if (!value(v)) return false;
      char* end = nullptr;
      const double d = std::strtod(v.c_str(), &end);
      // The range is tested as a negated "inside", because strtod() also reads "nan": every
      // comparison with it is false, so d < 1 || d > 4 would let it through.
      if (end == v.c_str() || *end != '\0' || !(d >= 1 && d <= 4)) {
        error = "--density takes a number from 1 to 4";
        return false;
      }
      out.density = d;
    } else if (arg == "--insets") {
      if (!value(v)) return false;
      double in[4] = {0, 0, 0, 0};
      std::size_t at = 0;
      int read = 0;
      // at is where the next number starts, and the last number, with no comma after it, moves it
      // to size() + 1. For "0,47,0,34", nine characters long, at goes 0, 2, 5, 7 and then 10.
      for (; read < 4 && at <= v.size(); ++read) {
        const std::size_t comma = v.find(',', at);
        const std::string part = v.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        char* end = nullptr;
        in[read] = std::strtod(part.c_str(), &end);
        if (part.empty() || *end != '\0' || !(in[read] >= 0 && in[read] <= 4096)) break;
        at = comma == std::string::npos ? v.size() + 1 : comma + 1;
      }
      // A bad number breaks out before read is raised, and too few numbers also leave it under 4.
      // A fifth number or a trailing comma leaves at short of size() + 1.
      if (read != 4 || at != v.size() + 1) {
        error = "--insets takes L,T,R,B: four numbers of display pixels from 0 to 4096";
        return false;
      }
      out.insets = {in[0], in[1], in[2], in[3]};
    } else if (arg == "--seed") {
      unsigned long long n = 0;
      if (!value(v)) return false;
      if (!whole(v, n)) {
        error = "--seed takes a whole number from 0 to 18446744073709551615";
        return false;
      }
      out.has_seed = true;
      out.seed = n;
    } else if (arg == "--save-dir") {
      if (!value(out.save_dir)) return false;
    } else if (arg == "--assets") {
      if (!value(out.asset_dir)) return false;
    } else if (arg == "--start") {
      if (!value(v)) return false;
      // Noted even when the choice equals the default, so that apply_script_header() does not
      // replace it with the script's.
      out.start_given = true;
      if (v == "menu") {
        out.start = start_mode::menu;
      } else if (v == "new") {
        out.start = start_mode::new_game;
      } else if (v == "continue") {
        out.start = start_mode::continue_game;
      } else {
        error = "--start takes menu, new or continue";
        return false;
      }
    } else if (arg == "--script") {
      if (!value(out.script_file)) return false;
    } else if (arg == "--dump") {
      if (!value(out.dump_file)) return false;
    } else if (arg == "--record") {
      if (!value(out.record_file)) return false;
    } else if (arg == "--speed") {
      if (!value(v)) return false;
      unsigned long long n = 0;
      // The bound of 1000 comes before the cast to int, where a huge number such as 4294967297
      // could otherwise turn into 1 and pass for a speed.
      if (!whole(v, n) || n > 1000 || battle_speed_index(static_cast<int>(n)) < 0) {
        error = "--speed takes " + speed_choices(", ", " or ");
        return false;
      }
      out.speed = static_cast<int>(n);
    } else if (arg == "--fresh-folder") {
      out.fresh_folder = true;
    } else if (arg == "--first-frame-file") {
      if (!value(out.first_frame_file)) return false;
    } else if (arg == "--frame-log") {
      if (!value(out.frame_log_file)) return false;
    } else {
      error = "unknown option " + arg;
      return false;
    }
  }
  return true;
}

// A first line without the tag changes nothing and counts as success. Otherwise a setting in it is
// used only where the command line left it open: with --seed 5 in the script and --seed 9 on the
// command line, 9 is played. Options not merged below, such as --dump or --save-dir, are parsed
// but have no effect from a script.
bool apply_script_header(const std::string& first_line, options& o, std::string& error) {
  const std::string tag = "# kingdom:";
  if (first_line.rfind(tag, 0) != 0) return true;
  // This word takes the place of argv[0], which parse_options() skips.
  std::vector<std::string> words{"kingdom"};
  for (std::string& w : words_of(std::string_view(first_line).substr(tag.size())))
    words.push_back(std::move(w));
  std::vector<char*> argv;
  // These pointers lead into the strings of words, so argv is filled only after the last
  // push_back: a growing vector could move the strings.
  for (auto& w : words) argv.push_back(w.data());
  options recorded;
  if (!parse_options(static_cast<int>(argv.size()), argv.data(), recorded, error)) {
    error = "the script's first line: " + error;
    return false;
  }
  if (!o.has_seed && recorded.has_seed) {
    o.has_seed = true;
    o.seed = recorded.seed;
  }
  if (!o.display_given && recorded.display_given) {
    o.display_w = recorded.display_w;
    o.display_h = recorded.display_h;
  }
  if (!o.start_given && recorded.start_given) o.start = recorded.start;
  if (o.density == 0) o.density = recorded.density;
  const display_insets none;
  // Insets have no flag that says they were given; all four at their defaults count as left open.
  if (o.insets.left == none.left && o.insets.top == none.top && o.insets.right == none.right &&
      o.insets.bottom == none.bottom)
    o.insets = recorded.insets;
  if (o.speed == 0) o.speed = recorded.speed;
  // Either side can ask for a fresh folder, and neither can take back the other's request.
  o.fresh_folder = o.fresh_folder || recorded.fresh_folder;
  return true;
}

// The caller must first put the values really in use into o, as run() does, because a density or
// speed still at 0 is left out of the line. Seed, display and start are always written, as in
// "--seed 7 --display 1280x720 --start new".
std::string replay_options(const options& o) {
  const char* start = o.start == start_mode::menu       ? "menu"
                      : o.start == start_mode::new_game ? "new"
                                                        : "continue";
  std::string line = "--seed " + std::to_string(o.seed) + " --display " + std::to_string(o.display_w) + "x" +
                     std::to_string(o.display_h) + " --start " + start;
  // The density sizes the advert banner, which the state dump shows: a replay needs the same one.
  if (o.density > 1) {
    line += " --density " + exact_number(o.density);
  }
  // The insets fit the 640 x 480 view, and so where a tap lands in it.
  const display_insets& in = o.insets;
  if (in.left > 0 || in.top > 0 || in.right > 0 || in.bottom > 0) {
    line += " --insets " + exact_number(in.left) + ',' + exact_number(in.top) + ',' + exact_number(in.right) +
            ',' + exact_number(in.bottom);
  }
  // The speed a battle starts at shows in its dump while it lasts; a script that names none plays at the
  // first speed.
  if (o.speed > 0 && o.speed != battle_speeds[0]) line += " --speed " + std::to_string(o.speed);
  return line;
}

}  // namespace kingdom
