/*
 * Runs the game's text helpers and the stream library over the same input and expects equal
 * results. The line and word tests share one table of awkward texts, while the file test writes a
 * temporary file, reads it back and then deletes it. The manifest test loads all its rows in one
 * go and looks each up by name, with a stream-based parser deciding which rows count and what
 * values they hold. The last test goes the other way and compares numbers written into an option
 * line.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "app/options.hpp"
#include "platform/runtime/image_registry.hpp"
#include "platform/runtime/plain_text.hpp"
#include "test_files.hpp"

// The game splits and reads its text files without the stream library; these tests hold its results to
// what the stream library gives for the same text.

namespace kingdom {
namespace {

const std::vector<std::string> texts = {
    "",
    "\n",
    "\n\n",
    "one",
    "one\n",
    "one\ntwo",
    "one\n\ntwo\n",
    "  padded \t words\r\n\v\fand more  ",
    "a,,b, c\n,\n",
    "tabs\tonly\t",
};

// A final newline ends the last line and opens no further one: "one\n" gives one line, "\n\n" two
// empty ones and the empty text none.
TEST(PlainText, LinesAreThoseOfGetline) {
  for (const std::string& text : texts) {
    std::vector<std::string> expected;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) expected.push_back(line);
    std::vector<std::string> got;
    for (const std::string_view line : lines_of(text)) got.emplace_back(line);
    EXPECT_EQ(got, expected) << "text: \"" << text << '"';
  }
}

TEST(PlainText, WordsAreThoseOfTheStream) {
  for (const std::string& text : texts) {
    std::vector<std::string> expected;
    std::istringstream in(text);
    for (std::string word; in >> word;) expected.push_back(word);
    EXPECT_EQ(words_of(text), expected) << "text: \"" << text << '"';
  }
}

TEST(PlainText, ReadsAWholeFileAndTellsAMissingOne) {
  const std::string path = ::testing::TempDir() + "plain_text_whole.txt";
  // The length of 19 is needed because a plain literal would stop at the zero byte after "second";
  // it counts 5 + 2 + 6 + 1 + 5 characters.
  const std::string bytes = std::string("first\r\nsecond\0third", 19) + std::string(10000, 'x');
  ASSERT_TRUE(testing::write_file(path, bytes));
  // Starts with old content, so a read that appended instead of replacing would fail the
  // comparison.
  std::string text = "left over";
  EXPECT_TRUE(read_text_file(path, text));
  EXPECT_EQ(text, bytes);
  std::remove(path.c_str());
  EXPECT_FALSE(read_text_file(path, text));
}

// The manifest reader, line by line, against the stream reading of the same line.
struct manifest_row {
  // While this is false, info may be only partly filled and must not be compared.
  bool read = false;
  image_info info;
};

manifest_row stream_row(const std::string& line) {
  manifest_row row;
  std::istringstream fields(line);
  image_info& info = row.info;
  // The stream stops a number at the first character that cannot belong to it, so "8px" gives
  // width 8 and then fails on "px" as the height.
  if (!(fields >> info.name >> info.width >> info.height >> info.frames >> info.origin_x >> info.origin_y))
    return row;
  // Density is optional. A word such as "two" fails to parse and counts as 1, whereas a 9 parses
  // and is then refused by the range check below.
  if (!(fields >> info.density)) info.density = 1;
  row.read = info.width > 0 && info.height > 0 && info.frames > 0 && info.density >= 1 && info.density <= 4;
  return row;
}

TEST(PlainText, ManifestLinesReadAsTheStreamReadsThem) {
  const std::vector<std::string> lines = {
      "spr_plain 32 48 4 16 40",      "spr_dense 32 48 4 16.5 -40.25 2", "spr_signed +32 48 1 +1e1 -2E-1",
      "spr_hex 8 8 1 0x10 0x1p2",     "spr_glued 8px 8 1 0 0",           "spr_glued_real 8 8 1 0 12abc",
      "spr_open_exponent 8 8 1 1e 0", "spr_two_points 8 8 1 1.2.3 0",    "spr_infinite 8 8 1 inf 0",
      "spr_huge 8 8 1 1e999 0",       "spr_wide 99999999999 8 1 0 0",    "spr_density_glued 8 8 1 0 0 3x",
      "spr_density_big 8 8 1 0 0 9",  "spr_density_word 8 8 1 0 0 two",  "spr_short 8 8 1 0",
      "spr_zero 0 8 1 0 0",           "\tspr_tabbed\t8\t8\t1\t0\t0\t\r",
  };
  std::string manifest = "# name w h frames origin_x origin_y density\n\n";
  for (const std::string& line : lines) manifest += line + "\n";
  const std::string path = ::testing::TempDir() + "plain_text_images.tsv";
  ASSERT_TRUE(testing::write_file(path, manifest));
  image_registry images;
  ASSERT_TRUE(images.load_manifest(path));
  std::remove(path.c_str());

  for (const std::string& line : lines) {
    const manifest_row expected = stream_row(line);
    // Splitting into words drops the leading tab of the spr_tabbed row, leaving the bare name to
    // look up.
    const std::string name = words_of(line).front();
    const image_id id = images.lookup(name);
    EXPECT_EQ(id != no_image, expected.read) << line;
    // Values are compared only where both readers accept the row; a disagreement has already been
    // reported above.
    if (id == no_image || !expected.read) continue;
    const image_info& got = images.info(id);
    EXPECT_EQ(got.width, expected.info.width) << line;
    EXPECT_EQ(got.height, expected.info.height) << line;
    EXPECT_EQ(got.frames, expected.info.frames) << line;
    EXPECT_EQ(got.origin_x, expected.info.origin_x) << line;
    EXPECT_EQ(got.origin_y, expected.info.origin_y) << line;
    EXPECT_EQ(got.density, expected.info.density) << line;
  }
}

// A replay's options name the density and insets in as many digits as the stream wrote with 17 of them.
TEST(PlainText, ReplayOptionsWriteNumbersAsTheStreamDid) {
  for (const double value : {2.625, 3.0, 1.0 / 3.0, 47.0, 0.1, 123456789.125, 1e-7}) {
    options o;
    o.density = value + 1;  // above 1, so that it is written
    o.insets = {value, 0, value * 2, 21};
    std::ostringstream density, insets;
    // Seventeen significant digits identify a double exactly; the default six would turn
    // 123456789.125 into 1.23457e+08. For 2.625 the insets read "2.625,0,5.25,21".
    density.precision(17);
    insets.precision(17);
    density << o.density;
    insets << o.insets.left << ',' << o.insets.top << ',' << o.insets.right << ',' << o.insets.bottom;
    const std::string line = replay_options(o);
    EXPECT_NE(line.find(" --density " + density.str()), std::string::npos) << line;
    EXPECT_NE(line.find(" --insets " + insets.str()), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace kingdom
