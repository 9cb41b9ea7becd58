/*
 * Raises the save and load flags of the load_save entity in headless sessions, runs a frame, and
 * checks what became of the world and of qor.dat. state_of flattens a live world into a saved_game
 * and expect_same compares two of them, while party_numbers covers the neutral parties, which
 * saved_game comparisons leave out. Files on disk are checked as parsed documents, as raw bytes,
 * or written by hand in damaged form before a load. The last two tests skip the frame loop and
 * call save_format directly, with single values and with whole games.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "data/catalogue.hpp"
#include "data/game_data.hpp"
#include "frontend/tutorial.hpp"
#include "frontend/tutorial_hooks.hpp"
#include "platform/storage/ini_file_storage.hpp"
#include "save/load_save.hpp"
#include "save/save_format.hpp"
#include "test_files.hpp"
#include "test_session.hpp"
#include "world/army_slots.hpp"
#include "world/castle.hpp"
#include "world/create.hpp"
#include "world/hero.hpp"
#include "world/neutral.hpp"

namespace kingdom {
namespace {

using testing::read_file;
using testing::write_file;

// Finds the folder from the path this source was compiled under, so that path needs a '/' and the
// sources must still be there when the test runs. A file that cannot be opened gives an empty
// string rather than an error, so callers have to notice that themselves.
std::string fixture(const std::string& name) {
  const std::string here = __FILE__;
  std::ifstream in(here.substr(0, here.rfind('/')) + "/fixtures/save/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Needs a started world: game_data, castle and hero are dereferenced without a null check, so run
// at least one frame first. Parties and the tutorial are not part of the result and need their own
// checks.
saved_game state_of(runtime& rt) {
  saved_game s;
  const game_data& g = *rt.find<game_data>();
  s.gold = g.gold[1];
  s.level = g.level;
  const castle& c = *rt.find<castle>();
  s.army_amount = c.army_amount;
  s.castle_slot_army_id = c.castle_slot_army_id;
  s.castle_slot_army_amount = c.castle_slot_army_amount;
  s.building = c.building;
  const hero& h = *rt.find<hero>();
  s.slot_army_id = h.slot_army_id;
  s.slot_army_amount = h.slot_army_amount;
  s.max_mana = h.max_mana;
  s.current_mana = h.current_mana;
  return s;
}

// Keeps the order in which the runtime visits the parties. The callers compare with ascending
// lists, so a load that made the right parties in another order would fail too. Every neutral is
// listed, rebels included.
std::vector<int> party_numbers(runtime& rt) {
  std::vector<int> numbers;
  for (const neutral& n : rt.all<neutral>()) numbers.push_back(n.neutralID);
  return numbers;
}

// Uses EXPECT rather than ASSERT, so one run reports each differing field. The label is what tells
// the cases of a table apart in the output.
void expect_same(const saved_game& got, const saved_game& want, const std::string& label) {
  EXPECT_EQ(got.gold, want.gold) << label;
  EXPECT_EQ(got.level, want.level) << label;
  EXPECT_EQ(got.army_amount, want.army_amount) << label;
  EXPECT_EQ(got.castle_slot_army_id, want.castle_slot_army_id) << label;
  EXPECT_EQ(got.castle_slot_army_amount, want.castle_slot_army_amount) << label;
  EXPECT_EQ(got.building, want.building) << label;
  EXPECT_EQ(got.slot_army_id, want.slot_army_id) << label;
  EXPECT_EQ(got.slot_army_amount, want.slot_army_amount) << label;
  EXPECT_EQ(got.max_mana, want.max_mana) << label;
  EXPECT_EQ(got.current_mana, want.current_mana) << label;
}

// The state of a game well into play: the tutorial over, gold and level won, a garrison moved about, two
// dwellings built, a battered hero, three parties beaten and a rebel party left over from a lost hunt.
void play_into_shape(runtime& rt) {
  // The tutorial must be over here: a running one adds its own section to the file, and the tests
  // that use this state expect neither that section nor a tutorial after continuing.
  end_tutorial(rt);
  game_data& g = *rt.find<game_data>();
  g.gold[1] = 1234567;
  g.level = 7;
  castle& c = *rt.find<castle>();
  // Index 0 is not a slot and stays 0. The two arrays go together by index: slot 1 holds 250 of
  // unit 3, slot 5 holds 80 of unit 2 and slot 7 holds 100 of unit 7.
  c.castle_slot_army_id = {0, 3, 0, 0, 0, 2, 0, 7};
  c.castle_slot_army_amount = {0, 250, 0, 0, 0, 80, 0, 100};
  c.building = {0, 0, 1, 0, 0, 1, 0, 0};
  hero& h = *rt.find<hero>();
  h.slot_army_id = {0, 1, 0, 0, 5, 0, 4, 0};
  h.slot_army_amount = {0, 37, 0, 0, 100, 0, 12, 0};
  h.max_mana = 80;
  h.current_mana = 23;
  // A new world has 40 numbered parties, so 37 are left after this.
  rt.for_each<neutral>([&](neutral& n) {
    if (n.neutralID == 1 || n.neutralID == 2 || n.neutralID == 7) rt.destroy(n);
  });
  // The rebel party is an ordinary neutral entity, so party_numbers would list it if it came back.
  // That is how the continued world proves that a save leaves rebels out.
  auto* rebel = static_cast<neutral*>(create(rt, "neutral", 1, 0, 331, 416));
  rebel->slot_army_id[4] = 25;
  rebel->slot_army_amount[4] = 100;
  rebel->rebels = 1;
  refresh_party(*rebel);
}

TEST(save_test, a_save_holds_exactly_the_saved_game_and_a_continued_world_shows_it_from_its_first_frame) {
  testing::test_session played;
  played.run("frames 2");
  play_into_shape(played.rt());
  played.set_by_hand();
  // Taken before the frame that saves, so the comparison further down also fails if that frame
  // changes a saved value before writing it.
  const saved_game before = state_of(played.rt());
  // The flag is a request: the next frame writes the file and puts the flag back to 0.
  played.rt().find<load_save>()->save = 1;
  played.run("frames 1");
  EXPECT_EQ(played.rt().find<load_save>()->save, 0);

  const std::string on_disk = read_file(played.save_folder() + "/qor.dat");
  EXPECT_EQ(ini_document::parse(on_disk), ini_document::parse(fixture("played.dat")));
  // Looked for in the raw text, because parsing could hide the spelling. A stream's default six
  // digits would give 1.23457e+06, and the newline in the pattern rules out a trailing fraction.
  EXPECT_NE(on_disk.find("gold=1234567\n"), std::string::npos) << "whole numbers are written in full";

  // Opens the folder that the first session saved into, so the file is the only thing the two
  // worlds share.
  testing::test_session continued(start_mode::continue_game, 1280, 720, 7, played.save_folder());
  continued.run("frames 1");
  expect_same(state_of(continued.rt()), before, "continued");
  std::vector<int> expected_parties;
  for (int n = 1; n <= 40; ++n)
    if (n != 1 && n != 2 && n != 7) expected_parties.push_back(n);
  EXPECT_EQ(party_numbers(continued.rt()), expected_parties) << "beaten parties and rebels stay away";
  EXPECT_FALSE(continued.rt().exists<tutorial>());
  // Continuing has already used up its load request within this first frame.
  EXPECT_EQ(continued.rt().find<load_save>()->load, 0);

  // The status bar of the very first drawn frame already shows the saved gold and level.
  const draw_list& first = continued.rt().last_frame();
  // Only text commands are asked for their text. Each flag stays true once a match is found, so
  // the place of the gold and level in the draw list does not matter.
  bool gold_shown = false, level_shown = false;
  for (const draw_command& c : first.commands()) {
    if (c.what != draw_command::type::text) continue;
    gold_shown = gold_shown || first.text_of(c) == "1234567";
    level_shown = level_shown || first.text_of(c) == "lvl:7";
  }
  EXPECT_TRUE(gold_shown);
  EXPECT_TRUE(level_shown);
}

// The bytes a save writes are the file's whole layout: its sections, its keys in their order, and each
// value's spelling. A game saved today must read back as the same bytes in any later version.
TEST(save_test, a_save_is_written_byte_for_byte_as_the_stored_layout) {
  struct layout_case {
    const char* name;
    void (*play)(runtime&);
    const char* fixture;
    // A game in its tutorial adds the tutorial's own section after the four, which older games pass over.
    const char* tutorial_section;
  };
  // The captureless lambda turns into the same plain function pointer as play_into_shape. A new
  // game is still at tutorial step 0 when it is saved, while play_into_shape has ended the
  // tutorial, hence the empty last field.
  const layout_case cases[] = {
      {"a new game", [](runtime&) {}, "new_game_bytes.dat", "[tutorial_section]\nstep=0\n"},
      {"a game well into play", play_into_shape, "played_bytes.dat", ""},
  };
  for (const layout_case& c : cases) {
    testing::test_session s;
    s.run("frames 2");
    c.play(s.rt());
    s.rt().find<load_save>()->save = 1;
    s.run("frames 1");
    const std::string written = read_file(s.save_folder() + "/qor.dat");
    const std::string stored = fixture(c.fixture);
    // fixture() returns an empty string for a file it cannot open. This check names that cause,
    // instead of leaving only a long mismatch below.
    EXPECT_FALSE(stored.empty()) << c.name << ": no stored layout to hold the save against";
    // Appending the section to the stored bytes also fixes its place: it has to come last, with
    // nothing after it.
    EXPECT_EQ(written, stored + c.tutorial_section) << c.name;
  }
}

// A party lives on in the file only through its key, and a load takes an absent key as a beaten
// party. A key left over from an earlier save would therefore bring a beaten party back.
TEST(save_test, every_save_replaces_the_whole_file_so_a_party_beaten_since_has_no_key) {
  testing::test_session s;
  s.run("frames 1");
  s.rt().find<load_save>()->save = 1;
  s.run("frames 1");
  EXPECT_NE(read_file(s.save_folder() + "/qor.dat").find("neutralID5=1"), std::string::npos);
  s.rt().for_each<neutral>([&](neutral& n) {
    if (n.neutralID == 5) s.rt().destroy(n);
  });
  s.rt().find<load_save>()->save = 1;
  s.run("frames 1");
  const std::string text = read_file(s.save_folder() + "/qor.dat");
  // Searched for without a value, so that writing neutralID5=0 would fail as well.
  EXPECT_EQ(text.find("neutralID5="), std::string::npos);
  EXPECT_NE(text.find("neutralID6=1"), std::string::npos);
}

// The folder holds no save when both flags go up. If the load were served first it would find no
// file and keep waiting, and load would still be 1 after the frame.
TEST(save_test, within_one_step_the_save_comes_before_the_load) {
  testing::test_session s;
  s.run("frames 1");
  s.rt().find<game_data>()->gold[1] = 4321;
  s.rt().find<tutorial>()->i = 7;
  // This reference is used again after the load, so the test relies on the load_save entity
  // outliving it. The gold and the tutorial are looked up afresh instead.
  load_save& agent = *s.rt().find<load_save>();
  agent.save = 1;
  agent.load = 1;
  s.run("frames 1");
  // Saved first, then read back: the gold survives, and the tutorial goes on at the step it was saved in.
  EXPECT_EQ(s.rt().find<game_data>()->gold[1], 4321);
  EXPECT_EQ(agent.save, 0);
  EXPECT_EQ(agent.load, 0);
  // ASSERT, because the next line dereferences the tutorial.
  ASSERT_TRUE(s.rt().exists<tutorial>());
  EXPECT_EQ(s.rt().find<tutorial>()->i, 7);
}

// With no file the request neither fails nor clears: load stays 1 over five frames and the world
// is untouched. The first frame after the file appears serves it, bringing the 40 parties down to
// number 4 alone.
TEST(save_test, a_load_request_waits_while_there_is_no_file) {
  testing::test_session s;
  s.run("frames 1");
  s.rt().find<game_data>()->gold[1] = 777;
  load_save& agent = *s.rt().find<load_save>();
  agent.load = 1;
  s.run("frames 5");
  EXPECT_EQ(agent.load, 1);
  EXPECT_EQ(s.rt().find<game_data>()->gold[1], 777);
  EXPECT_EQ(s.rt().count<neutral>(), 40);
  EXPECT_TRUE(s.rt().exists<tutorial>());
  write_file(s.save_folder() + "/qor.dat",
             "[game_data]\ngold=99\nlevel=3\n[neutral_section]\nneutralID4=1\n");
  s.run("frames 1");
  EXPECT_EQ(agent.load, 0);
  EXPECT_EQ(s.rt().find<game_data>()->gold[1], 99);
  EXPECT_EQ(party_numbers(s.rt()), std::vector<int>{4});
}

// What a load of a file without a single usable key gives.
saved_game empty_file_game() {
  // Everything else keeps the defaults of saved_game. The 100 of unit 1 in slot 4 are the starting
  // army, given when no hero slot in the file is valid: id 40 with 100 units and id 2 with 0 units
  // both count as invalid, so such a file still ends up here.
  saved_game g;
  g.slot_army_id[4] = 1;
  g.slot_army_amount[4] = 100;
  return g;
}

// The expected game is given as edits to the empty-file game, so a case names only what its text
// manages to set. The party list is complete, not an edit: an empty one means that no party is
// left.
struct damaged_case {
  const char* name;
  std::string text;
  std::function<void(saved_game&)> expected;  // changes from empty_file_game()
  std::vector<int> parties;
};

TEST(save_test, a_damaged_file_loads_to_a_sane_game) {
  // Joined to files that lack other sections, to show that the party list is read whichever
  // sections are there.
  const std::string all_parties_but_2 = [] {
    std::string s = "[neutral_section]\n";
    for (int n = 1; n <= 40; ++n)
      if (n != 2) s += "neutralID" + std::to_string(n) + "=1\n";
    return s;
  }();
  std::vector<int> numbers_but_2;
  for (int n = 1; n <= 40; ++n)
    if (n != 2) numbers_but_2.push_back(n);
  const std::string played = fixture("played.dat");
  // Files holding none of the four sections are not saved games at all: save_not_a_game_test.
  const std::vector<damaged_case> cases = {
      {"truncated inside the castle section",
       "[game_data]\ngold=5000\nlevel=4\n[castle_section]\narmy_amount1=10000\ncastle_slot_army_id1=2\n"
       "castle_slot_army_amou",
       [](saved_game& g) {
         // Castle slot 1 has an id, but the text ends inside the key of its amount. An id without
         // an amount is no army, so the slot stays empty.
         g.gold = 5000;
         g.level = 4;
         g.army_amount[dwelling_id{1}] = 10000;
       },
       {}},
      {"truncated inside the party list",
       played.substr(0, played.find("neutralID9=1") + 10),
       [](saved_game& g) {
         // The cut keeps the ten characters of "neutralID9" and drops its "=1", so party 9 and
         // those after it are lost. Parties 1, 2 and 7 were beaten already, which leaves 3, 4, 5,
         // 6 and 8.
         g.gold = 1234567;
         g.level = 7;
         g.army_amount.fill(10000);
         // fill also wrote element 0, which a loaded game leaves at 0.
         g.army_amount[dwelling_id{0}] = 0;
         g.castle_slot_army_id = {0, 3, 0, 0, 0, 2, 0, 7};
         g.castle_slot_army_amount = {0, 250, 0, 0, 0, 80, 0, 100};
         g.building = {0, 0, 1, 0, 0, 1, 0, 0};
         g.slot_army_id = {0, 1, 0, 0, 5, 0, 4, 0};
         g.slot_army_amount = {0, 37, 0, 0, 100, 0, 12, 0};
         g.max_mana = 80;
         g.current_mana = 23;
       },
       {3, 4, 5, 6, 8}},
      {"unit ids outside 1 to 25",
       "[hero_section]\nslot_army_id1=26\nslot_army_amount1=100\nslot_army_id2=-1\nslot_army_amount2=100\n"
       "slot_army_id3=0\nslot_army_amount3=50\nslot_army_id5=25\nslot_army_amount5=100\n"
       "slot_army_id6=3.5\nslot_army_amount6=100\n[castle_section]\ncastle_slot_army_id1=99\n"
       "castle_slot_army_amount1=100\ncastle_slot_army_id2=7\ncastle_slot_army_amount2=10\n",
       [](saved_game& g) {
         // The ids 26, -1, 0 and 3.5 each empty their slot, amount included. Since slot 5 is
         // valid, the starting army is not given, and assigning the whole array also clears it
         // from slot 4.
         g.slot_army_id = {0, 0, 0, 0, 0, 25, 0, 0};
         g.slot_army_amount = {0, 0, 0, 0, 0, 100, 0, 0};
         g.castle_slot_army_id[2] = 7;
         g.castle_slot_army_amount[2] = 10;
       },
       {}},
      {"only invalid hero slots give the starting army",
       "[hero_section]\nslot_army_id1=40\nslot_army_amount1=100\nslot_army_id4=2\nslot_army_amount4=0\n",
       [](saved_game&) {},
       {}},
      {"negative and absurd amounts",
       "[game_data]\ngold=-100\nlevel=0\n[castle_section]\narmy_amount1=-1\narmy_amount2=1e300\n"
       "castle_slot_army_id3=1\ncastle_slot_army_amount3=-5\ncastle_slot_army_id4=2\n"
       "castle_slot_army_amount4=1000001\ncastle_slot_army_id5=3\ncastle_slot_army_amount5=1000000\n"
       "[hero_section]\nslot_army_id1=1\nslot_army_amount1=-100\nslot_army_id2=6\nslot_army_amount2=2.5\n"
       "slot_army_id3=7\nslot_army_amount3=1e12\nmax_mana=-1\ncurrent_mana=-1\n",
       [](saved_game& g) {
         // Past a bound, an amount is kept at the bound.
         g.army_amount[dwelling_id{2}] = save_format::max_count;
         g.castle_slot_army_id[4] = 2;
         g.castle_slot_army_amount[4] = save_format::max_amount;
         g.castle_slot_army_id[5] = 3;
         g.castle_slot_army_amount[5] = 1000000;
         // The amounts -100 and 2.5 empty slots 1 and 2, while 1e12 is only too large and so is
         // cut to the bound. One valid slot is enough to keep the starting army away.
         g.slot_army_id = {0, 0, 0, 7, 0, 0, 0, 0};
         g.slot_army_amount = {0, 0, 0, save_format::max_amount, 0, 0, 0, 0};
       },
       {}},
      {"gold beyond 2^31 - 1 and mana beyond its maximum",
       "[game_data]\ngold=2147483648\nlevel=-3\n[hero_section]\nslot_army_id2=4\nslot_army_amount2=7\n"
       "max_mana=80\ncurrent_mana=81\n",
       [](saved_game& g) {
         // One more than a signed 32-bit integer holds, and still kept exactly, so gold must stay
         // in a wider type all the way from the file to the world.
         g.gold = 2147483648;
         g.slot_army_id = {0, 0, 4, 0, 0, 0, 0, 0};
         g.slot_army_amount = {0, 0, 7, 0, 0, 0, 0, 0};
         g.max_mana = 80;
         // The current mana of 81 is cut to the maximum read from the same file, so the maximum
         // has to be known first.
         g.current_mana = 80;
       },
       {}},
      {"the largest values that still belong",
       "[game_data]\ngold=2147483647\nlevel=2147483607\n[hero_section]\nmax_mana=80\ncurrent_mana=80\n",
       [](saved_game& g) {
         g.gold = 2147483647;
         g.level = 2147483607;
         g.max_mana = 80;
         g.current_mana = 80;
       },
       {}},
      {"not a number",
       "[game_data]\ngold=nan\nlevel=NaN\n[castle_section]\nbuilding1=nan\narmy_amount1=inf\n[hero_section]\n"
       "slot_army_id4=nan\nslot_army_amount4=100\nmax_mana=-nan\n[neutral_section]\nneutralID1=nan\n"
       "neutralID3=1\n",
       [](saved_game&) {},
       {3}},
      {"building flags other than 0 and 1",
       "[castle_section]\nbuilding1=2\nbuilding2=1\nbuilding3=1.0\nbuilding4=-1\nbuilding5=0.5\nbuilding6="
       "1e0\n"
       "building7=true\n",
       [](saved_game& g) { g.building = {0, 0, 1, 1, 0, 0, 1, 0}; },
       {}},
      {"party keys other than 1",
       "[neutral_section]\nneutralID1=1\nneutralID2=0\nneutralID3=2\nneutralID5=1\nneutralID6=-1\n"
       "neutralID0=1\nneutralID41=1\n",
       [](saved_game&) {},
       {1, 5}},
      {"no game_data section",
       "[castle_section]\nbuilding3=1\n[hero_section]\nslot_army_id1=2\nslot_army_amount1=30\n" +
           all_parties_but_2,
       [](saved_game& g) {
         g.building[dwelling_id{3}] = 1;
         g.slot_army_id = {0, 2, 0, 0, 0, 0, 0, 0};
         g.slot_army_amount = {0, 30, 0, 0, 0, 0, 0, 0};
       },
       numbers_but_2},
      {"no castle or hero section", "[game_data]\ngold=10\nlevel=2\n" + all_parties_but_2,
       [](saved_game& g) {
         g.gold = 10;
         g.level = 2;
       },
       numbers_but_2},
      {"no neutral section: every party was beaten",
       "[game_data]\ngold=10\nlevel=36\n",
       [](saved_game& g) {
         g.gold = 10;
         g.level = 36;
       },
       {}},
  };

  // Each case gets a session of its own, so neither the file nor the world of one case reaches the
  // next.
  for (const damaged_case& c : cases) {
    testing::test_session s;
    s.run("frames 1");
    write_file(s.save_folder() + "/qor.dat", c.text);
    s.rt().find<load_save>()->load = 1;
    s.run("frames 1");
    saved_game want = empty_file_game();
    c.expected(want);
    expect_same(state_of(s.rt()), want, c.name);
    EXPECT_EQ(party_numbers(s.rt()), c.parties) << c.name;
    // None of these files has a tutorial section, so the load must end the tutorial that the new
    // game began with.
    EXPECT_FALSE(s.rt().exists<tutorial>()) << c.name;
    // The game goes on after any of them.
    s.run("frames 3\nscene_tap 500 230\nframes 20");
  }
}

TEST(save_test, each_value_outside_its_domain_reads_as_its_default_and_one_past_its_bound_as_the_bound) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct row {
    const char* what;
    double raw;
    long long want;
    std::function<long long(double)> read;
  };
  // The readers are widened to long long so that gold, levels, flags and mana fit one row type.
  const auto gold = [](double v) { return save_format::gold_from(v); };
  const auto level = [](double v) { return static_cast<long long>(save_format::level_from(v)); };
  // Only exactly 1 sets a flag. In a file, 1.0 and 1e0 therefore count as set, while 2, 0.5, -1
  // and the word true do not.
  const auto flag = [](double v) { return static_cast<long long>(save_format::flag_from(v)); };
  const auto mana_of_50 = [](double v) { return static_cast<long long>(save_format::mana_from(v, 50)); };
  // Fractions and NaN give the default instead of being rounded, so 12.5 gold reads as 0, whereas
  // infinity counts as too large and gives the bound. 9007199254740991 is 2^53 - 1: up to there a
  // double holds every whole number, so it has to come through unchanged.
  const std::vector<row> rows = {
      {"gold", 0, 0, gold},
      {"gold", 2147483647, 2147483647, gold},
      {"gold", 2147483648.0, 2147483648, gold},
      {"gold", 2147484100.0, 2147484100, gold},
      {"gold", 9007199254740991.0, 9007199254740991, gold},
      {"gold", 1e300, save_format::max_gold, gold},
      {"gold", inf, save_format::max_gold, gold},
      {"gold", -1, 0, gold},
      {"gold", 12.5, 0, gold},
      {"gold", nan, 0, gold},
      {"level", 1, 1, level},
      {"level", 0, 1, level},
      {"level", 35, 35, level},
      {"level", -7, 1, level},
      {"level", inf, save_format::max_level, level},
      {"level", 1e10, save_format::max_level, level},
      {"flag", 1, 1, flag},
      {"flag", 0, 0, flag},
      {"flag", 2, 0, flag},
      {"flag", 0.999, 0, flag},
      {"flag", nan, 0, flag},
      {"mana", 50, 50, mana_of_50},
      {"mana", 51, 50, mana_of_50},
      {"mana", 0, 0, mana_of_50},
      {"mana", -1, 0, mana_of_50},
      {"mana", 7.5, 0, mana_of_50},
  };
  for (const row& r : rows) EXPECT_EQ(r.read(r.raw), r.want) << r.what << " " << r.raw;

  struct slot_row {
    double id, amount;
    int want_id, want_amount;
  };
  // A slot is kept or emptied as a pair: a bad id also drops a good amount, and the other way
  // round. Only amounts are cut to a bound; an id past the last unit is no unit at all. The id
  // 2147483648 does not fit an int, so its range must be checked before it is converted.
  const std::vector<slot_row> slots = {
      {1, 100, 1, 100},         {unit_count, 1, unit_count, 1},
      {0, 100, 0, 0},           {unit_count + 1, 100, 0, 0},
      {-3, 100, 0, 0},          {5, 0, 0, 0},
      {5, -10, 0, 0},           {5, 1000001, 5, 1000000},
      {5, 1000000, 5, 1000000}, {5.5, 10, 0, 0},
      {nan, 10, 0, 0},          {5, nan, 0, 0},
      {5, inf, 5, 1000000},     {2147483648.0, 10, 0, 0},
  };
  for (const slot_row& r : slots) {
    const save_format::slot got = save_format::slot_from(r.id, r.amount);
    EXPECT_EQ(got.id, r.want_id) << r.id << " x " << r.amount;
    EXPECT_EQ(got.amount, r.want_amount) << r.id << " x " << r.amount;
  }
}

// A unit added to the catalogue is a unit the save keeps: the file's domain of unit ids is the catalogue's.
TEST(save_test, every_unit_of_the_catalogue_comes_back_from_the_file_in_the_castle_and_with_the_hero) {
  testing::test_session s;
  ini_storage& storage = s.host().storage();
  // Goes through the catalogue one set of slots at a time. With 25 units and 7 slots, for example,
  // the sets start at 1, 8, 15 and 22, and the last one repeats unit 25 to fill its slots.
  for (int first = 1; first <= unit_count; first += slot_count) {
    saved_game g;
    for (int k = 1; k <= slot_count; ++k) {
      const int id = std::min(first + k - 1, unit_count);
      g.slot_army_id[static_cast<std::size_t>(k)] = id;
      // The hero gets k and the castle 10 + k, so swapped slots or a mix-up of the two armies
      // would show.
      g.slot_army_amount[static_cast<std::size_t>(k)] = k;
      g.castle_slot_army_id[static_cast<std::size_t>(k)] = id;
      g.castle_slot_army_amount[static_cast<std::size_t>(k)] = 10 + k;
    }
    storage.open(save_format::file_name, true);
    save_format::write_game(storage, g);
    // Closed and opened again before reading, so the game comes back through a new open and not
    // from the document just written.
    storage.close();
    storage.open(save_format::file_name);
    const saved_game back = save_format::read_game(storage);
    storage.close();
    expect_same(back, g, "units from " + std::to_string(first));
  }
}

}  // namespace
}  // namespace kingdom
