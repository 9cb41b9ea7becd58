/*
 * Tests the shell around the game at two levels. Some tests run sessions inside the test process
 * and look at the runtime directly: start-up, view, clock, batched frames and script errors. The
 * others start the built program through run_binary and judge it by exit status, printed text and
 * the files it leaves. Where two runs must be equal, their state dumps are compared as text, which
 * works only because a dump of the same state has the same bytes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <cstdio>
#include <fstream>
#include <string>

#include "run_binary.hpp"
#include "shell/control.hpp"
#include "shell/view_modes.hpp"
#include "shell/world_start.hpp"
#include "test_files.hpp"
#include "test_session.hpp"

namespace kingdom {
namespace {

using testing::read_file;
using testing::run_binary;

TEST(session_test, world_starts_with_singletons_in_order_and_the_display_view) {
  testing::test_session s(start_mode::new_game, 1333.4, 750.6);
  s.run("frames 1");
  const control* c = s.rt().find<control>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->display_w, 1333);  // rounded
  EXPECT_EQ(c->display_h, 751);
  const view_state& v = s.rt().view();
  EXPECT_EQ(v.w, 1333);
  EXPECT_EQ(v.port_h, 751);
  EXPECT_EQ(s.rt().fps(), 30);
  // The entity that sets the world up is gone by the end of the first frame.
  EXPECT_FALSE(s.rt().exists<world_start>());
  // The order of creation: a dump lists kinds by name.
  std::string made;
  s.rt().each_entity(
      [&made](const entity& e) { made += std::string(" ") + kind_registry::name(e.kind()) + " "; });
  // Gives the position of the first entity of a kind. The spaces on both sides keep a short name
  // such as map or add from matching inside a longer one.
  const auto at = [&made](const char* kind) { return made.find(std::string(" ") + kind + " "); };
  EXPECT_LT(at("game_data"), at("battle_stats"));
  EXPECT_LT(at("battle_stats"), at("load_save"));
  EXPECT_LT(at("load_save"), at("map"));
  EXPECT_LT(at("map"), at("castle_stats"));
  EXPECT_LT(at("castle_stats"), at("add"));
}

// The same state dumps the same bytes: kinds are listed by name, not in the order a process first made them.
TEST(session_test, a_dump_lists_the_kinds_by_name) {
  testing::test_session s(start_mode::new_game);
  s.run("frames 2\nbackground\nframes 1");
  const std::string dump = s.dump();
  // The first closing brace after the opening one ends the list, which holds as long as the values
  // are not objects themselves.
  const std::size_t open = dump.find("\"kinds\": {"), close = dump.find('}', open);
  ASSERT_NE(open, std::string::npos);
  std::vector<std::string> names;
  // Takes the text between two quotes as a name, then jumps to the end of that line, so quotes in
  // a value are not read as names. This needs one kind per line.
  for (std::size_t at = dump.find('"', dump.find('{', open) + 1); at < close; at = dump.find('"', at + 1)) {
    const std::size_t end = dump.find('"', at + 1);
    names.push_back(dump.substr(at + 1, end - at - 1));
    at = dump.find('\n', end);
  }
  // An empty list counts as sorted, so without this check a dump that was not understood would
  // pass.
  ASSERT_GT(names.size(), 5u);
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end())) << dump.substr(open, close - open);
  // Comparing neighbours finds every duplicate only because the names are sorted.
  EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
}

TEST(session_test, view_modes_change_sizes_and_never_the_edges) {
  testing::test_session s;
  s.run("frames 1\ncamera 210 130");
  switch_to_battle_view(s.rt());
  // This is a copy, so it has to be taken again after the next switch.
  view_state v = s.rt().view();
  EXPECT_EQ(v.x, 210);
  EXPECT_EQ(v.y, 130);
  EXPECT_EQ(v.w, 640);
  EXPECT_EQ(v.port_h, 480);
  switch_to_display_view(s.rt());
  v = s.rt().view();
  EXPECT_EQ(v.x, 210);
  EXPECT_EQ(v.w, 1280);
  EXPECT_EQ(v.port_h, 720);
}

TEST(session_test, virtual_clock_moves_by_the_frame_rate) {
  testing::test_session s;
  s.run("frames 30");
  // The 30 frames add up to 999.99 ms and the clock drops the fraction. At 25 frames a second a
  // frame lasts 40 ms, so the 400 ms below are ten frames and give 1399.
  EXPECT_EQ(s.rt().now_ms(), 999);  // 30 frames of 33.333 ms
  s.rt().set_fps(25);
  s.run("ms 400");
  EXPECT_EQ(s.rt().now_ms(), 1399);
}

// A headless host that counts the frames it is asked to show.
class counting_host : public headless_platform {
 public:
  using headless_platform::headless_platform;
  void present(const draw_list&, const view_state&) override { ++shown; }
  int shown = 0;
};

TEST(session_test, frames_run_in_batches_are_the_frames_run_one_by_one_and_only_the_last_shows) {
  // A display whose frames come late runs the frames owed in one go (the page does, up to four): the
  // game must come out exactly as it does frame by frame, through the intro's timed framings, the
  // change to the world scene and the tutorial's first steps.
  testing::temp_folder saves_a, saves_b;
  // Each host has a folder of its own, so neither game can read or overwrite what the other saves.
  counting_host a(1280, 720, KINGDOM_ASSETS, saves_a.path()), b(1280, 720, KINGDOM_ASSETS, saves_b.path());
  session batched(a, a.local_advert_service(), a.local_analytics(), false);
  session single(b, b.local_advert_service(), b.local_analytics(), false);
  for (session* s : {&batched, &single}) {
    // Seeded before the start, so that random numbers drawn while the world is set up are the same
    // in both.
    s->rt().set_fixed_seed(5);
    s->start(start_mode::new_game);
  }
  int frames = 0, batches = 0;
  // The counts add up to 15 and each is repeated 30 times: 450 frames in 180 batches. The batched
  // host must therefore show 180 frames and the single one 450, with clock, scene and dump equal.
  for (int count : {1, 4, 2, 3, 4, 1}) {
    for (int i = 0; i < 30; ++i) {
      batched.frames(count);
      for (int f = 0; f < count; ++f) single.frame();
      frames += count;
      ++batches;
    }
  }
  EXPECT_EQ(a.shown, batches);
  EXPECT_EQ(b.shown, frames);
  EXPECT_EQ(a.now_ms(), b.now_ms());
  EXPECT_EQ(batched.rt().scene(), single.rt().scene());
  EXPECT_EQ(dump_state(batched), dump_state(single));
}

TEST(session_test, script_errors_name_the_line) {
  testing::test_session s;
  script_runner runner(s.game());
  const struct {
    const char* script;
    const char* error;
  } cases[] = {
      {"frames 1\njump 3", "script line 2: unknown command 'jump'"},
      {"tap 10", "script line 1: tap takes 2 numbers"},
      {"# fine\nframes -1", "script line 2: frames takes a whole number from 0 to 1000000000000"},
      {"frames 9.3e18", "script line 1: frames takes a whole number from 0 to 1000000000000"},
      {"frames 1e300", "script line 1: frames takes a whole number from 0 to 1000000000000"},
      {"ms 9.3e18", "script line 1: ms takes a number from 0 to 1000000000000"},
      {"ms -1", "script line 1: ms takes a number from 0 to 1000000000000"},
      {"key space", "script line 1: key takes escape or back"},
      {"press 1 two", "script line 1: 'two' is not a number"},
      // Far outside the display: no finger reports such a point, and the camera's sums would not hold.
      {"frames 1\npress 500 500\nframes 1\nmove 1e308 1e308",
       "script line 4: move takes a point near the 1280 x 720 display"},
      {"move -5121 0", "script line 1: move takes a point near the 1280 x 720 display"},
      {"press 0 3601", "script line 1: press takes a point near the 1280 x 720 display"},
      {"tap -1e9 10", "script line 1: tap takes a point near the 1280 x 720 display"},
      {"scene_tap 1e300 10", "script line 1: scene_tap takes a point near the 1280 x 720 display"},
      {"camera 1e308 0", "script line 1: camera takes a point near the 2200 x 2000 scene"},
  };
  for (const auto& c : cases) {
    // Declared inside the loop, so a message from the case before cannot make this one pass.
    std::string error;
    EXPECT_FALSE(runner.run(c.script, error));
    EXPECT_EQ(error, c.error);
  }
  std::string error;
  // These are the outermost points still taken: four display sizes to the left and above, five to
  // the right and below. For 1280 x 720 that is -5120 to 6400 and -2880 to 3600, so -5121 and 3601
  // are refused above. The camera follows the same rule with the 2200 x 2000 scene.
  EXPECT_TRUE(runner.run("move -5120 -2880\nmove 6400 3600\ncamera -8800 10000\nframes 1", error)) << error;
}

TEST(session_test, command_line_runs_a_script_and_writes_dump_and_shot) {
  testing::temp_folder folder;
  const std::string script = folder.path() + "/s.txt", dump = folder.path() + "/d.json",
                    shot = folder.path() + "/s.png";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // script before the program reads it.
  std::ofstream(script) << "frames 5\nshot " << shot << "\n";
  // Starts at a value that is neither of the expected statuses, so a status that was never set
  // cannot pass for success.
  int status = -1;
  const std::string out = run_binary("--headless --start new --seed 4 --save-dir " + folder.path() +
                                         " --script " + script + " --dump " + dump,
                                     status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_EQ(out, "");  // nothing on standard error
  std::ifstream d(dump);
  const std::string text((std::istreambuf_iterator<char>(d)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("\"scene\": \"main_map\""), std::string::npos);
  EXPECT_NE(text.find("\"frame\": 5"), std::string::npos);
  EXPECT_TRUE(std::ifstream(shot).good());
}

// A phone's notch fits the 640 x 480 view inside the safe area, and so where a tap lands in it: a
// recording names the insets, and its replay leaves the castle view through the same exit (just below the
// build area, which the same finger would hit without the insets).
TEST(session_test, a_recording_on_a_phone_with_a_notch_names_its_insets_and_replays_to_the_same_dump) {
  testing::temp_folder folder;
  const std::string f = folder.path();
  std::ofstream(f + "/play.txt")
      << "frames 3\ncamera 0 0\nscene_tap 100 100\nframes 60\nscene_tap 600 424\nframes 5\n";
  int status = -1;
  std::string out = run_binary(
      "--headless --display 1599x720 --density 2 --insets 82,0,82,37 --start continue "
      "--seed 4 --save-dir " +
          f + "/a --script " + f + "/play.txt --record " + f + "/rec.txt --dump " + f + "/first.json",
      status);
  ASSERT_EQ(status, 0) << out;
  const std::string recording = read_file(f + "/rec.txt");
  EXPECT_NE(recording.find(" --insets 82,0,82,37 --fresh-folder\n"), std::string::npos)
      << recording.substr(0, 120);
  const std::string first = read_file(f + "/first.json");
  // The two checks belong together: the hero did go to the castle, and no castle_ctr is left in
  // the dump. Without the first, a run that never entered the castle would pass the second.
  EXPECT_NE(first.find("\"target\": \"castle\""), std::string::npos) << "the hero never reached the castle";
  EXPECT_EQ(first.find("castle_ctr"), std::string::npos) << "the castle view or the build screen is still up";
  // No display, insets, seed or start option is given here, so the replay has to take them from
  // the first line of the recording.
  out = run_binary("--headless --save-dir " + f + "/b --script " + f + "/rec.txt --dump " + f + "/again.json",
                   status);
  ASSERT_EQ(status, 0) << out;
  EXPECT_EQ(read_file(f + "/first.json"), read_file(f + "/again.json"));

  // In turn: too few numbers, too many, not a number, negative, an empty item and an inset that is
  // too large. Each must be refused with status 2 and the message for the option.
  for (const char* bad : {"82,0,82", "82,0,82,37,1", "a,0,0,0", "-1,0,0,0", "82,,0,0", "0,0,0,5000"}) {
    SCOPED_TRACE(bad);
    out = run_binary(std::string("--headless --insets ") + bad, status);
    EXPECT_EQ(status, 2);
    EXPECT_NE(out.find("--insets takes L,T,R,B"), std::string::npos) << out;
  }
}

TEST(session_test, a_recorded_session_replays_to_the_same_dump) {
  testing::temp_folder folder;
  const std::string f = folder.path();
  std::ofstream(f + "/play.txt")
      << "frames 3\ntap 640 400\nframes 10\nbackground\nframes 1\npress 700 300\nmove 600 250\nframes 4\n"
         "move 500 200\nframes 2\nrelease\nframes 20\nscene_tap 500 230\nms 3000\n"
         "key escape\nframes 2\ntap 440 300\nframes 5\n";
  int status = -1;
  std::string out = run_binary("--headless --start new --seed 11 --save-dir " + f + "/a --script " + f +
                                   "/play.txt --record " + f + "/rec.txt --dump " + f + "/first.json",
                               status);
  ASSERT_EQ(status, 0) << out;
  const std::string recording = read_file(f + "/rec.txt");
  const std::string header = "# kingdom: --seed 11 --display 1280x720 --start new --fresh-folder\n";
  // rfind with position 0 can match only at the very start, so this asks whether the recording
  // begins with the header.
  EXPECT_EQ(recording.rfind(header, 0), 0u);
  out = run_binary("--headless --save-dir " + f + "/b --script " + f + "/rec.txt --dump " + f + "/again.json",
                   status);
  ASSERT_EQ(status, 0) << out;
  EXPECT_EQ(read_file(f + "/first.json"), read_file(f + "/again.json"));
  // read_file gives an empty string when there is no file, so this shows that the replay wrote no
  // save into the folder named by --save-dir.
  EXPECT_EQ(read_file(f + "/b/qor.dat"), "") << "a recording replays in a fresh folder of its own";
  // The background edge is recorded and replayed too, and saves the same game: seen by a replay made to
  // play in a folder of the test's.
  EXPECT_NE(recording.find("\nbackground\n"), std::string::npos);
  // The same recording under a header without --fresh-folder, which makes the replay save into the
  // folder given on the command line. Cutting off header.size() characters relies on the header
  // check above.
  std::ofstream(f + "/in-b.txt") << "# kingdom: --seed 11 --display 1280x720 --start new\n"
                                 << recording.substr(header.size());
  out = run_binary("--headless --save-dir " + f + "/b --script " + f + "/in-b.txt", status);
  ASSERT_EQ(status, 0) << out;
  // Checked first, because two saves that were never written would also compare equal.
  EXPECT_NE(read_file(f + "/a/qor.dat"), "");
  EXPECT_EQ(read_file(f + "/a/qor.dat"), read_file(f + "/b/qor.dat"));
}

// A bad script and an unknown option both end with status 2, while asking for help is a success
// with status 0. The script error is compared as the whole output, so nothing else may be printed
// with it.
TEST(session_test, command_line_refuses_bad_input_with_status_2) {
  testing::temp_folder folder;
  const std::string script = folder.path() + "/bad.txt";
  std::ofstream(script) << "frames 1\nfly away\n";
  int status = -1;
  std::string out = run_binary("--headless --save-dir " + folder.path() + " --script " + script, status);
  EXPECT_EQ(status, 2);
  EXPECT_EQ(out, "script line 2: unknown command 'fly'\n");
  out = run_binary("--no-such-option", status);
  EXPECT_EQ(status, 2);
  EXPECT_NE(out.find("usage: kingdom"), std::string::npos);
  out = run_binary("--help", status);
  EXPECT_EQ(status, 0);
  EXPECT_NE(out.find("saved games live in"), std::string::npos);
}

}  // namespace
}  // namespace kingdom
