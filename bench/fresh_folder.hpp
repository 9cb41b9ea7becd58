#pragma once

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace kingdom {

// A save folder of its own for every run, so that no save left by an earlier run changes a figure. It lies
// under $TMPDIR where that is set: a folder in memory (TMPDIR=/dev/shm) takes the disk's syncs of the saves
// and the resume journal out of the figures, which then hold the game's own work alone.
struct fresh_folder {
  fresh_folder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/kingdom-bench-XXXXXX";
    if (!mkdtemp(pattern.data())) {
      std::fprintf(stderr, "kingdom_bench: cannot make a save folder like %s\n", pattern.c_str());
      std::exit(1);
    }
    path = pattern;
  }
  ~fresh_folder() { std::system(("rm -rf '" + path + "'").c_str()); }
  fresh_folder(const fresh_folder&) = delete;
  fresh_folder& operator=(const fresh_folder&) = delete;
  std::string path;
};

}  // namespace kingdom
