#include <dirent.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/soak/save_check.hpp"

namespace kingdom {
namespace {

// The fuzzer's corpus (real saves and the damaged ones it found interesting): each loads to a sane game.
TEST(save_corpus_test, every_file_of_the_corpus_loads_to_a_sane_game) {
  const std::string folder = std::string(KINGDOM_SOURCE) + "/tests/fuzz/corpus";
  DIR* dir = opendir(folder.c_str());
  ASSERT_NE(dir, nullptr);
  std::vector<std::string> files;
  while (dirent* entry = readdir(dir))
    if (entry->d_name[0] != '.') files.push_back(entry->d_name);
  closedir(dir);
  ASSERT_FALSE(files.empty());
  for (const std::string& name : files) {
    std::ifstream in(folder + "/" + name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    EXPECT_EQ(continue_from_save(bytes.str(), KINGDOM_ASSETS), "") << name;
  }
}

}  // namespace
}  // namespace kingdom
