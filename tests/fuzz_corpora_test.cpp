#include <dirent.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/runtime/image_registry.hpp"
#include "platform/storage/sheet_check.hpp"
#include "tests/soak/script_check.hpp"

namespace kingdom {
namespace {

std::vector<std::string> files_of(const std::string& folder) {
  std::vector<std::string> files;
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* entry = readdir(dir))
      if (entry->d_name[0] != '.') files.push_back(entry->d_name);
    closedir(dir);
  }
  return files;
}

// The corpora of the script and manifest fuzzers (real inputs and the damaged ones worth keeping): each is
// played or checked soundly. The save's corpus has a test of its own.
TEST(fuzz_corpora_test, every_script_and_manifest_of_the_corpora_is_taken_soundly) {
  const struct {
    const char* corpus;
    std::function<std::string(const std::string&, const std::string&)> check;
  } corpora[] = {{"script_corpus", play_script}, {"manifest_corpus", check_manifest}};
  for (const auto& c : corpora) {
    const std::string folder = std::string(KINGDOM_SOURCE) + "/tests/fuzz/" + c.corpus;
    const std::vector<std::string> files = files_of(folder);
    EXPECT_FALSE(files.empty()) << folder;
    for (const std::string& name : files) {
      std::ifstream in(folder + "/" + name, std::ios::binary);
      std::stringstream bytes;
      bytes << in.rdbuf();
      EXPECT_EQ(c.check(bytes.str(), KINGDOM_ASSETS), "") << c.corpus << "/" << name;
    }
  }
}

// A manifest's sizes are outside input: a frame 2147483647 wide is checked in 64 bits, and the size the
// line quotes is the true one, not a wrapped int.
TEST(fuzz_corpora_test, a_manifest_size_past_an_int_is_refused_with_its_true_size) {
  const std::string assets = KINGDOM_ASSETS;
  const struct {
    image_info info;
    int density;
    std::string says;
  } cases[] = {
      {{"spr_peasant", 2147483647, 96, 4, 48, 48, 2},
       2,
       assets + "/spr_peasant.sheet is 768x192, not the 17179869176x192 of the manifest"},
      {{"spr_peasant", 96, 2147483647, 2147483647, 48, 48, 2},
       1,
       assets + "/spr_peasant.1x.sheet is 384x96, not the 206158430112x2147483647 of the manifest"},
      {{"spr_peasant", 96, 96, 4, 48, 48, 2}, 2, ""},
  };
  for (const auto& c : cases) {
    // A manifest of one line.
    const std::string path = testing::TempDir() + "/one-line.tsv";
    std::ofstream(path) << c.info.name << "\t" << c.info.width << "\t" << c.info.height << "\t"
                        << c.info.frames << "\t48\t48\t2\n";
    image_registry read;
    ASSERT_TRUE(read.load_manifest(path));
    const std::string said = check_sheets(assets, read, c.density);
    EXPECT_EQ(said, c.says.empty() ? "" : damaged_assets_line(c.says))
        << c.info.width << "x" << c.info.height;
  }
}

}  // namespace
}  // namespace kingdom
