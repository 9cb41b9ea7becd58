// libFuzzer on the manifest input: any asset manifest is read and checked against the sheets, never with
// undefined behaviour.
//   cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DKINGDOM_FUZZ=ON && cmake --build build-fuzz
//   build-fuzz/tests/manifest_fuzzer -max_total_time=600 tests/fuzz/manifest_corpus
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/soak/script_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string broken = kingdom::check_manifest(bytes, KINGDOM_ASSETS);
  if (!broken.empty()) {
    std::fprintf(stderr, "manifest: %s\n", broken.c_str());
    std::abort();
  }
  return 0;
}
