#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace kingdom::testing {

// Runs a shell command and adds what it said on stdout and stderr to `output`; gives its exit status, or
// -1 when it did not exit by itself.
inline int run_command(const std::string& command, std::string& output) {
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  char buffer[512];
  while (pipe && fgets(buffer, sizeof buffer, pipe)) output += buffer;
  const int status = pipe ? pclose(pipe) : -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs the game binary with `args` and gives what it said on stdout and stderr; `status` is its exit
// status, or -1 when it did not exit by itself.
inline std::string run_binary(const std::string& args, int& status) {
  std::string out;
  status = run_command(std::string(KINGDOM_BINARY) + " " + args, out);
  return out;
}

}  // namespace kingdom::testing
