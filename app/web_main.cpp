// The game in a browser page: the same session as the desktop's, over the web backend.
#include <memory>

#include "app/options.hpp"
#include "app/report_format.hpp"
#include "app/session.hpp"
#include "app/state_dump.hpp"
#include "platform/runtime/plain_text.hpp"
#include "platform/web/web_platform.hpp"

using namespace kingdom;

namespace {
constexpr const char* recording_file = "/recording.txt";
}  // namespace

int main() {
  bool record = false;
  const web_platform::settings settings = web_platform::from_page(&record);
  // The page outlives main: the platform and the session live as long as the page.
  static web_platform host(settings);
  static session game(host, host.local_advert_service(), host.local_analytics(), true);
  options o;
  o.seed = settings.fixed_seed ? settings.seed : host.entropy();
  o.display_w = static_cast<int>(host.display_w());
  o.display_h = static_cast<int>(host.display_h());
  o.start = start_mode::menu;
  o.density = host.local_advert_service().density();
  o.insets = host.safe_insets();
  o.speed = game.rt().battle_speed();
  game.rt().set_fixed_seed(o.seed);
  // A problem report replays headless, in a fresh folder, from the save the page holds now.
  game.keep_problem_journal(replay_options(o) + " --fresh-folder");
  // A recording replays headless: `kingdom --headless --script` with its first line's seed, display and
  // density, in the folder the replay names (the page's save is the test's to put there).
  if (record)
    game.record_to(std::make_unique<input_recorder>(recording_file, script_header(replay_options(o))));
  host.expose([] { return dump_state(game); },
              [] {
                game.record_to(nullptr);
                std::string text;
                if (!read_text_file(recording_file, text)) text.clear();
                return text;
              },
              [] { return game.problem_report("asked for in the console"); });
  game.start(o.start);
  host.run(
      [](int frames) {
        game.frames(frames);
        return !game.stopped();
      },
      [] { return game.rt().fps(); }, [] { return game.resuming(); });
  return 0;
}
