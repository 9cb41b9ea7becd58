/*
 * Checks that numbers and text put into ini files come back as they should, and that a file is
 * never seen half written. The storage tests share one order of calls: open with true, write,
 * close, then open again and read, mostly through a second ini_file_storage so that the answer
 * comes from the disk. The parser is also fed text directly and its whole section map compared.
 * The last test forks a writer, kills it at varying moments and reads what it left behind.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <random>

#include "platform/storage/ini_file_storage.hpp"
#include "test_session.hpp"

namespace kingdom {
namespace {

TEST(ini_storage_test, values_read_back_exactly) {
  testing::temp_folder folder;
  ini_file_storage store(folder.path());
  const double values[] = {0, 1, -7, 1234567, 2147483647, 9007199254740991.0, 0.1, -2.5e-300};
  store.open("a.ini", true);
  // Keys are k0 to k7 by index, so k3 holds 1234567, the line looked for in the raw text below.
  for (int i = 0; i < 8; ++i) store.write_real("s", "k" + std::to_string(i), values[i]);
  store.close();
  EXPECT_TRUE(store.exists("a.ini"));
  ini_file_storage again(folder.path());
  again.open("a.ini");
  // EXPECT_EQ on doubles allows no rounding, so 0.1 has to survive the trip through text bit for
  // bit.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(again.read_real("s", "k" + std::to_string(i), -1), values[i]) << i;
  // A missing key and a missing section both give the caller's fallback.
  EXPECT_EQ(again.read_real("s", "missing", 42), 42);
  EXPECT_EQ(again.read_real("nosection", "k0", 5), 5);
  again.close();
  // Whole numbers are written in full, never in exponent form.
  std::ifstream in(folder.path() + "/a.ini");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("k3=1234567\n"), std::string::npos);
}

TEST(ini_storage_test, reading_is_strict_about_what_a_number_is) {
  const auto sections = ini_document::parse(
      "[s]\nquoted=\"12\"\nspaced = 3 \ntrailing=12abc\nnan=nan\ninf=inf\nhuge=1e999\nempty=\nnoequals\n"
      "[other]\nx=1\n");
  testing::temp_folder folder;
  {
    std::ofstream out(folder.path() + "/b.ini");
    out << "[s]\nquoted=\"12\"\nspaced = 3 \ntrailing=12abc\nnan=nan\ninf=inf\nhuge=1e999\nempty=\n";
  }
  ini_file_storage store(folder.path());
  store.open("b.ini");
  EXPECT_EQ(store.read_real("s", "quoted", -1), 12);
  EXPECT_EQ(store.read_real("s", "spaced", -1), 3);
  // Text after the digits, nan, inf, a number past a double's range and an empty value each give
  // the fallback, not a partial or infinite number.
  for (const char* bad : {"trailing", "nan", "inf", "huge", "empty"})
    EXPECT_EQ(store.read_real("s", bad, -1), -1) << bad;
  // The line without an equals sign just before [other] must not stop the section after it from
  // being read.
  EXPECT_EQ(sections.at("other").at("x"), "1");
}

// How a text reads, line by line: spaces and line ends round names and values go, comments and lines
// that are neither a section nor a key are skipped, the last of two equal keys counts, a key before any
// section is under the section named "", and a section is there only once a key comes under it.
TEST(ini_storage_test, a_text_reads_line_by_line) {
  using sections = ini_document::sections;
  const struct {
    const char* what;
    std::string text;
    sections expected;
  } cases[] = {
      {"spaces, tabs and CR LF", " [ s ] \r\n\t k \t=\t 1 2 \r\n", {{"s", {{"k", "1 2"}}}}},
      {"a byte-order mark", "\xEF\xBB\xBF[s]\nk=1\n", {{"s", {{"k", "1"}}}}},
      {"comments and stray lines", "; a\n# b\n[s]\nno equals\n=\nk=v\n", {{"s", {{"", ""}, {"k", "v"}}}}},
      {"quotes go only in pairs",
       "[s]\na=\"x\"\nb=\"\nc=\"\"\nd=\"y\n",
       {{"s", {{"a", "x"}, {"b", "\""}, {"c", ""}, {"d", "\"y"}}}}},
      {"the last of two keys", "[s]\nk=1\n[t]\nj=2\n[s]\nk=3\n", {{"s", {{"k", "3"}}}, {"t", {{"j", "2"}}}}},
      {"a key before any section", "k=1\n[s]\n", {{"", {{"k", "1"}}}}},
      {"a section without keys", "[empty]\n[s]\nk=1\n[end]\n", {{"s", {{"k", "1"}}}}},
      {"an unclosed section keeps the one before", "[s]\n[broken\nk=1\n", {{"s", {{"k", "1"}}}}},
      {"values with = in them", "[s]\nk=a=b\n", {{"s", {{"k", "a=b"}}}}},
      {"no last line end", "[s]\nk=1", {{"s", {{"k", "1"}}}}},
      {"nothing", "", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ini_document::parse(c.text), c.expected) << c.what;
}

TEST(ini_storage_test, names_that_could_leave_the_folder_are_refused) {
  for (const char* bad : {"", ".", "..", "../qor.dat", "a/b", "/etc/passwd", "x y"})
    EXPECT_FALSE(ini_file_storage::safe_name(bad)) << bad;
  EXPECT_TRUE(ini_file_storage::safe_name("qor.dat"));
  testing::temp_folder folder;
  ini_file_storage store(folder.path());
  // Writing and closing after a refused open must leave no file at the place the name points to,
  // one level above the folder.
  store.open("../escape.dat", true);
  store.write_real("s", "k", 1);
  store.close();
  EXPECT_FALSE(std::ifstream(folder.path() + "/../escape.dat").good());
}

// Writes one of two whole versions of a large file again and again; each holds its own check value.
[[noreturn]] void write_forever(const std::string& folder) {
  ini_file_storage store(folder);
  for (int round = 0;; ++round) {
    // Both versions have the same 400 keys, but each value differs by 1000: key5 is 5 in version 0
    // and 1005 in version 1, so a mixture of the two shows at any key.
    const int version = round % 2;
    store.open("qor.dat", true);
    for (int k = 0; k < 400; ++k) store.write_real("data", "key" + std::to_string(k), version * 1000 + k);
    store.write_real("check", "version", version);
    store.close();
  }
}

TEST(ini_storage_test, a_kill_mid_write_leaves_the_old_file_or_the_new_one_whole) {
  testing::temp_folder folder;
  {
    // A whole version 0 is in place before the first fork, so a child killed before its first
    // close still leaves something valid to read.
    ini_file_storage first(folder.path());
    first.open("qor.dat", true);
    for (int k = 0; k < 400; ++k) first.write_real("data", "key" + std::to_string(k), k);
    first.write_real("check", "version", 0);
    first.close();
  }
  // The fixed seed gives the same sequence of delays on each run, though where a kill lands still
  // depends on scheduling.
  std::mt19937 pick(12345);
  for (int kill = 0; kill < 40; ++kill) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child never returns from here, so it cannot go on into the parent's checks.
    if (child == 0) write_forever(folder.path());
    // Waits 1000 to 20999 microseconds, so that kills fall at different points of the write.
    usleep(1000 + pick() % 20000);
    ::kill(child, SIGKILL);
    int status = 0;
    // Reaps the child, so the writer is surely gone before the file is read.
    waitpid(child, &status, 0);
    ini_file_storage store(folder.path());
    store.open("qor.dat");
    // The fallback of -1 is neither version, so a lost or cut file that lacks this key fails the
    // next check.
    const double version = store.read_real("check", "version", -1);
    ASSERT_TRUE(version == 0 || version == 1) << "kill " << kill;
    for (int k = 0; k < 400; ++k)
      ASSERT_EQ(store.read_real("data", "key" + std::to_string(k), -1), version * 1000 + k)
          << "kill " << kill;
    store.close();
  }
}

}  // namespace
}  // namespace kingdom
