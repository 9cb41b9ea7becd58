#pragma once

#include <fstream>
#include <iterator>
#include <string>

namespace kingdom::testing {

// A file's bytes as they stand, "" when it cannot be read.
inline std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Writes `bytes` over whatever the file held; false when they could not all be written (a child process
// that cannot report a failure may ignore it).
inline bool write_file(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  return static_cast<bool>(out);
}

}  // namespace kingdom::testing
