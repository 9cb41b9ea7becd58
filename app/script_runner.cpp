#include "app/script_runner.hpp"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "app/report_format.hpp"
#include "app/state_dump.hpp"
#include "platform/runtime/plain_text.hpp"

namespace kingdom {

namespace {
bool number(const std::string& text, double& out) {
  const char* begin = text.c_str();
  char* end = nullptr;
  errno = 0;
  out = std::strtod(begin, &end);
  return end != begin && *end == '\0' && errno == 0 && std::isfinite(out);
}

// Far beyond any session (a thousand years of frames), and well inside the clock's and counters' range.
constexpr double longest_run = 1e12;

// Whether a coordinate lies within four times `size` of a frame `size` long (the display, the scene): as
// far as a finger dragged off a window may report, and far inside every sum the game makes with it.
bool near_frame(double value, double size) {
  return value >= -4 * size && value <= 5 * size;
}
std::string size_text(double w, double h) {
  return std::to_string(std::lround(w)) + " x " + std::to_string(std::lround(h));
}

}  // namespace

void script_runner::frames(long long n) {
  // Game frames: a faster battle shows fewer of them, and runs the same ones.
  for (long long i = 0; i < n && !session_.stopped();)
    i += session_.frame(static_cast<int>(std::min<long long>(n - i, INT_MAX)));
}

void script_runner::press_at(double raw_x, double raw_y) {
  input_state& in = session_.input();
  in.raw_x = raw_x;
  in.raw_y = raw_y;
  in.pointer.pressed = in.pointer.held = true;
}

void script_runner::release() {
  input_state& in = session_.input();
  in.pointer.released = true;
  in.pointer.held = false;
}

bool script_runner::run_line(std::string_view line, std::string& why) {
  if (!take_line(line, why)) return false;
  const long long n = frames_left_;
  frames_left_ = 0;
  frames(n);
  return true;
}

bool script_runner::take_line(std::string_view line, std::string& why) {
  const std::size_t hash = line.find('#');
  const std::vector<std::string> w = words_of(line.substr(0, hash));
  if (w.empty()) return true;
  const std::string& cmd = w[0];
  std::vector<double> args;
  auto numbers = [&](std::size_t count) {
    if (w.size() != count + 1) {
      why = cmd + " takes " + std::to_string(count) + (count == 1 ? " number" : " numbers");
      return false;
    }
    for (std::size_t i = 1; i < w.size(); ++i) {
      double v = 0;
      if (!number(w[i], v)) {
        why = "'" + w[i] + "' is not a number";
        return false;
      }
      args.push_back(v);
    }
    return true;
  };
  auto file_arg = [&]() {
    if (w.size() != 2) {
      why = cmd + " takes one file name";
      return false;
    }
    return true;
  };
  runtime& rt = session_.rt();

  if (cmd == "frames") {
    if (!numbers(1)) return false;
    if (args[0] < 0 || args[0] > longest_run || args[0] != std::floor(args[0]))
      return why = "frames takes a whole number from 0 to 1000000000000", false;
    frames_left_ = static_cast<long long>(args[0]);
  } else if (cmd == "ms") {
    if (!numbers(1)) return false;
    if (args[0] < 0 || args[0] > longest_run) return why = "ms takes a number from 0 to 1000000000000", false;
    const std::int64_t until = rt.now_ms() + static_cast<std::int64_t>(args[0]);
    while (rt.now_ms() < until && !session_.stopped()) session_.frame(1);
  } else if (cmd == "press" || cmd == "scene_press" || cmd == "tap" || cmd == "scene_tap") {
    if (!numbers(2)) return false;
    double x = args[0], y = args[1];
    if (cmd.rfind("scene_", 0) == 0) {
      const port_fit f = rt.fit();
      x = f.raw_x(rt.view(), args[0]);
      y = f.raw_y(rt.view(), args[1]);
    }
    if (!near_frame(x, rt.display_w()) || !near_frame(y, rt.display_h()))
      return why = cmd + " takes a point near the " + size_text(rt.display_w(), rt.display_h()) + " display",
             false;
    press_at(x, y);
    if (cmd == "tap" || cmd == "scene_tap") {
      frames(1);
      release();
      frames(1);
    }
  } else if (cmd == "move") {
    if (!numbers(2)) return false;
    if (!near_frame(args[0], rt.display_w()) || !near_frame(args[1], rt.display_h()))
      return why = "move takes a point near the " + size_text(rt.display_w(), rt.display_h()) + " display",
             false;
    session_.input().raw_x = args[0];
    session_.input().raw_y = args[1];
  } else if (cmd == "release") {
    if (w.size() != 1) return why = "release takes nothing", false;
    release();
  } else if (cmd == "key") {
    if (w.size() != 2 || (w[1] != "escape" && w[1] != "back")) return why = "key takes escape or back", false;
    button_state& key = w[1] == "escape" ? session_.input().escape : session_.input().back;
    key.pressed = key.held = true;
    frames(1);
    key.released = true;
    key.held = false;
    frames(1);
  } else if (cmd == "key_press" || cmd == "key_release") {
    // The key's edges on their own, as a recording writes them: held from the press to the release.
    if (w.size() != 2 || (w[1] != "escape" && w[1] != "back"))
      return why = cmd + " takes escape or back", false;
    button_state& key = w[1] == "escape" ? session_.input().escape : session_.input().back;
    if (cmd == "key_press") {
      key.pressed = key.held = true;
    } else {
      key.released = true;
      key.held = false;
    }
  } else if (cmd == "background") {
    // The app going to the background or being closed, as the system tells it: an edge of one frame.
    if (w.size() != 1) return why = "background takes nothing", false;
    session_.input().entering_background = true;
  } else if (cmd == "notice") {
    // The toast of something kept outside the game, as a report or a recording of the session carries it.
    if (w.size() < 2) return why = "notice takes the words of its toast", false;
    std::string words = w[1];
    for (std::size_t i = 2; i < w.size(); ++i) words += " " + w[i];
    session_.show_notice(words);
  } else if (cmd == "camera") {
    if (!numbers(2)) return false;
    // The view's corner, near the scene (or, in a scene of no size, near the view).
    const double w = std::max(rt.scene_w(), rt.view().w), h = std::max(rt.scene_h(), rt.view().h);
    if (!near_frame(args[0], w) || !near_frame(args[1], h))
      return why = "camera takes a point near the " + size_text(w, h) + " scene", false;
    rt.view().x = args[0];
    rt.view().y = args[1];
  } else if ((cmd == "dump" || cmd == "shot") && replay_of_a_session_) {
    return why = "a replayed session takes no " + cmd + " lines; --dump writes its state", false;
  } else if (cmd == "dump") {
    if (!file_arg()) return false;
    if (!files_.write_text(w[1], dump_state(session_), why)) return false;
  } else if (cmd == "shot") {
    if (!file_arg()) return false;
    const auto paint = [&](const std::string& temporary) {
      return session_.host().save_shot(rt.last_frame(), rt.view(), temporary);
    };
    if (!files_.write(w[1], paint, why)) return false;
  } else {
    why = "unknown command '" + cmd + "'";
    return false;
  }
  return true;
}

bool script_runner::run(std::string_view script, std::string& error) {
  begin(script);
  std::string why;
  while (run_some([] { return false; }, why)) {
  }
  if (why.empty()) return true;
  error = why;
  return false;
}

void script_runner::begin(std::string_view script) {
  script_ = script;
  next_ = 0;
  line_no_ = 0;
  in_save_block_ = false;
  over_ = false;
  frames_left_ = 0;
  replay_of_a_session_ = is_replay_of_a_session(script);
}

bool script_runner::run_some(const std::function<bool()>& enough, std::string& error) {
  for (;;) {
    // Game frames: a faster battle shows fewer of them, and runs the same ones.
    while (frames_left_ > 0 && !session_.stopped()) {
      frames_left_ -= session_.frame(static_cast<int>(std::min<long long>(frames_left_, INT_MAX)));
      if (enough()) return true;
    }
    frames_left_ = 0;
    if (over_ || next_ > script_.size() || session_.stopped()) break;
    const std::size_t end = script_.find('\n', next_);
    const std::string_view line =
        script_.substr(next_, end == std::string_view::npos ? std::string_view::npos : end - next_);
    ++line_no_;
    over_ = end == std::string_view::npos;
    if (!over_) next_ = end + 1;
    // The saved game a report carries was put in place before the session started.
    if (opens_save_block(line)) in_save_block_ = true;
    const bool passed_over = in_save_block_;
    if (in_save_block_ && closes_save_block(line)) in_save_block_ = false;
    std::string why;
    if (!passed_over && !take_line(line, why)) {
      error = "script line " + std::to_string(line_no_) + ": " + why;
      break;
    }
    // A line that ran frames of its own (a tap, a key) may end a piece as a frame does.
    if (frames_left_ == 0 && !passed_over && enough()) return true;
  }
  over_ = true;
  return false;
}

}  // namespace kingdom
