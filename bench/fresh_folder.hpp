#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <string>

namespace kingdom {

// A save folder of its own for every run, so that no save left by an earlier run changes a figure.
struct fresh_folder {
  fresh_folder() {
    char pattern[] = "/tmp/kingdom-bench-XXXXXX";
    path = mkdtemp(pattern);
  }
  ~fresh_folder() { std::system(("rm -rf '" + path + "'").c_str()); }
  fresh_folder(const fresh_folder&) = delete;
  fresh_folder& operator=(const fresh_folder&) = delete;
  std::string path;
};

}  // namespace kingdom
