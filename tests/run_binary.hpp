#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace kingdom::testing {

// Runs the game binary with `args` and gives what it said on stdout and stderr; `status` is its exit
// status, or -1 when it did not exit by itself.
inline std::string run_binary(const std::string& args, int& status) {
  FILE* pipe = popen((std::string(KINGDOM_BINARY) + " " + args + " 2>&1").c_str(), "r");
  std::string out;
  char buffer[512];
  while (pipe && fgets(buffer, sizeof buffer, pipe)) out += buffer;
  status = pipe ? pclose(pipe) : -1;
  status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

}  // namespace kingdom::testing
