// The long random-input soak: kingdom_soak [--seeds N] [--first-seed S] [--frames-per-seed F]
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "tests/soak/soak_driver.hpp"

// Soaks the seeds in turn and stops at the first that fails. The exit code is 0 when all pass, 1
// for a broken rule and 2 for an unknown option.
int main(int argc, char** argv) {
  unsigned long long seeds = 8, first = 1, frames = 150000;
  // An option takes the argument after it, so the loop goes by twos and needs i + 1 to be a valid
  // index.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    const unsigned long long v = std::strtoull(argv[i + 1], nullptr, 10);
    if (arg == "--seeds")
      seeds = v;
    else if (arg == "--first-seed")
      first = v;
    else if (arg == "--frames-per-seed")
      frames = v;
    else {
      std::fprintf(stderr, "usage: kingdom_soak [--seeds N] [--first-seed S] [--frames-per-seed F]\n");
      return 2;
    }
  }
  long long total = 0;
  std::map<std::string, long long> screens;
  // With --first-seed 5 and --seeds 3 this runs seeds 5, 6 and 7.
  for (unsigned long long seed = first; seed < first + seeds; ++seed) {
    const kingdom::soak_report r = kingdom::soak(seed, static_cast<long long>(frames), KINGDOM_ASSETS);
    total += r.frames;
    // A screen not met before starts at 0, so the totals add up over the seeds.
    for (const auto& [screen, n] : r.screens) screens[screen] += n;
    std::printf("seed %llu: %lld frames in %d sessions: %s\n", seed, r.frames, r.sessions,
                r.ok ? "ok" : r.failure.c_str());
    if (!r.ok) {
      std::printf("replay it with: %s\nthe script:\n%s", r.replay_command.c_str(), r.replay.c_str());
      return 1;
    }
  }
  std::printf("%lld frames soaked over %llu seeds, every invariant held; frames with each screen up:\n",
              total, seeds);
  for (const auto& [screen, n] : screens) std::printf("  %-16s %lld\n", screen.c_str(), n);
  return 0;
}
