// libFuzzer on the save loader: any qor.dat loads to a sane game or is refused, never a crash or a hang.
//   cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DKINGDOM_FUZZ=ON && cmake --build build-fuzz
//   build-fuzz/tests/save_fuzzer -max_total_time=600 tests/fuzz/corpus
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/soak/save_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string broken = kingdom::continue_from_save(bytes, KINGDOM_ASSETS);
  if (!broken.empty()) {
    std::fprintf(stderr, "insane game from this save: %s\n", broken.c_str());
    std::abort();
  }
  return 0;
}
