// libFuzzer on the script input: any script (a problem report is one) runs or is refused with its line, and
// leaves a sane game.
//   cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DKINGDOM_FUZZ=ON && cmake --build build-fuzz
//   build-fuzz/tests/script_fuzzer -max_total_time=600 tests/fuzz/script_corpus
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/soak/script_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string broken = kingdom::play_script(bytes, KINGDOM_ASSETS);
  if (!broken.empty()) {
    std::fprintf(stderr, "script: %s\n", broken.c_str());
    std::abort();
  }
  return 0;
}
