/*
 * Checks the world as a session builds it, then the ways it changes: the factory that makes
 * entities from words, the refresh of a party, the replacement of a destroyed hero and the load
 * raised for a continued game. Tests start a session, mostly run one frame, and compare the
 * runtime's entities with tables of expected values. Several loops rely on entities being visited
 * in the order they were made, which is also the order of their numbers. Sessions are not shared
 * between tests, so changes made in one cannot reach another.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "data/battle_stats.hpp"
#include "data/game_data.hpp"
#include "frontend/continue_button.hpp"
#include "save/load_save.hpp"
#include "test_session.hpp"
#include "world/castle.hpp"
#include "world/create.hpp"
#include "world/hero.hpp"
#include "world/location.hpp"
#include "world/neutral.hpp"

namespace kingdom {
namespace {

// Searches by the party's own number, not its position, so it still works after parties are
// destroyed; the result is null when no party has that number.
const neutral* party(runtime& rt, int number) {
  for (const neutral& n : rt.all<neutral>())
    if (n.neutralID == number) return &n;
  return nullptr;
}

// An entity without a picture gives an empty name, which keeps no_image from being looked up as if
// it were a real index.
std::string image_name(runtime& rt, const entity& e) {
  return e.image.index == no_image ? "" : rt.info(e.image.index).name;
}

TEST(world_scenario_test, a_new_world_numbers_the_forty_parties_in_table_order_with_their_prizes) {
  testing::test_session s;
  s.run("frames 1");
  runtime& rt = s.rt();
  ASSERT_EQ(rt.count<neutral>(), 40);
  // Numbers must rise by one in visiting order, so a gap, a repeat or a swapped pair fails here.
  int expected = 1;
  for (const neutral& n : rt.all<neutral>()) {
    EXPECT_EQ(n.neutralID, expected++);
    EXPECT_EQ(n.player, 0);
    EXPECT_EQ(n.rebels, 0);
    EXPECT_TRUE(n.solid);
    // The negative horizontal scale mirrors the picture; its size is 0.9 both ways.
    EXPECT_EQ(n.image.xscale, -0.9);
    EXPECT_EQ(n.image.yscale, 0.9);
  }
  EXPECT_EQ(rt.find<game_data>()->neutral_nmb, 40);

  // A sample of the forty. Each prize is 500 + 100 x level, so level 8 gives 1300 and level 34
  // gives 3900. Levels do not always rise with the number: party 37 needs 34, party 39 only 32.
  const struct {
    int number, level;
    double x, y;
    int prize, shown;
    const char* image;
  } rows[] = {
      {1, 1, 500, 230, 600, 1, "spr_peasant"},     {2, 1, 331, 416, 600, 1, "spr_peasant"},
      {3, 2, 690, 240, 700, 2, "spr_arbalester"},  {6, 3, 823, 144, 800, 4, "spr_archer"},
      {7, 4, 430, 526, 900, 5, "spr_knight"},      {12, 8, 320, 800, 1300, 10, "spr_boar"},
      {15, 11, 750, 820, 1600, 14, "spr_cleaver"}, {19, 13, 240, 1120, 1800, 21, "spr_skeleton"},
      {26, 20, 1860, 1215, 2500, 23, "spr_wolf"},  {29, 22, 1900, 835, 2700, 20, "spr_skeleton_arch"},
      {37, 34, 430, 1750, 3900, 24, "spr_witch"},  {39, 32, 1200, 1840, 3700, 23, "spr_wolf"},
      {40, 33, 1500, 1840, 3800, 24, "spr_witch"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.number);
    const neutral* n = party(rt, row.number);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->level_required, row.level);
    EXPECT_EQ(n->x, row.x);
    EXPECT_EQ(n->y, row.y);
    EXPECT_EQ(n->prize, row.prize);
    EXPECT_EQ(n->army_id, row.shown);
    EXPECT_EQ(image_name(rt, *n), row.image);
  }
  // Party 7 shows the knight of its fourth slot, though it holds only ten of them.
  const neutral* seventh = party(rt, 7);
  // Index 0 is no slot and stays 0, so the fourth slot is index 4. The highest unit number decides
  // the picture, not the largest amount: 10 of unit 5 win over 100 of unit 1.
  const slot_table ids{0, 1, 1, 1, 5, 1, 1, 1}, amounts{0, 100, 100, 100, 10, 100, 100, 100};
  EXPECT_EQ(seventh->slot_army_id, ids);
  EXPECT_EQ(seventh->slot_army_amount, amounts);
}

TEST(world_scenario_test, the_hero_castle_and_locations_stand_where_the_world_puts_them) {
  testing::test_session s;
  s.run("frames 1");
  runtime& rt = s.rt();
  const game_data* g = rt.find<game_data>();
  EXPECT_EQ(g->gold[1], 1800);
  EXPECT_EQ(g->level, 1);

  ASSERT_EQ(rt.count<hero>(), 1);
  const hero* h = rt.find<hero>();
  EXPECT_EQ(h->x, 300);
  EXPECT_EQ(h->y, 300);
  // The target equals the hero's own place and no entity is targeted, so the hero starts at rest.
  EXPECT_EQ(h->target_x, 300);
  EXPECT_EQ(h->target_y, 300);
  EXPECT_FALSE(h->target_id);
  EXPECT_EQ(h->slot_army_id, (slot_table{0, 0, 0, 0, 1, 0, 0, 0}));
  EXPECT_EQ(h->slot_army_amount, (slot_table{0, 0, 0, 0, 100, 0, 0, 0}));
  EXPECT_EQ(h->max_mana, 50);
  EXPECT_EQ(h->current_mana, 15);

  ASSERT_EQ(rt.count<castle>(), 1);
  const castle* c = rt.find<castle>();
  EXPECT_EQ(c->x, 0);
  EXPECT_EQ(c->y, 0);
  EXPECT_EQ(c->castle_race, 1);
  EXPECT_TRUE(c->solid);
  // Ids and amounts pair up by index: slot 3 holds 100 of unit 1, slot 5 holds 80 of unit 2 and
  // slot 7 holds 90 of unit 3.
  EXPECT_EQ(c->castle_slot_army_id, (slot_table{0, 0, 0, 1, 0, 2, 0, 3}));
  EXPECT_EQ(c->castle_slot_army_amount, (slot_table{0, 0, 0, 100, 0, 80, 0, 90}));
  EXPECT_EQ(c->army_id, (dwelling_table{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(c->building, dwelling_table{});

  const struct {
    int level, kind;
    double x, y;
    const char* image;
  } places[] = {
      {1, 1, 761, 311, "spr_mill"},         {6, 2, 1186, 160, "spr_mine"},
      {9, 3, 0, 500, "spr_tree"},           {13, 4, 937, 466, "spr_mistery_hut"},
      {14, 5, 135, 864, "spr_small_tower"}, {21, 6, 1774, 835, "spr_temple"},
      {24, 7, 1209, 0, "spr_dwarf"},        {29, 8, 325, 1309, "spr_boat"},
      {32, 9, 950, 1502, "spr_skul"},       {35, 10, 1414, 1373, "spr_boss"},
  };
  // An assertion rather than an expectation, since an eleventh location would make k read past the
  // end of the table.
  ASSERT_EQ(rt.count<location>(), 10);
  int k = 0;
  for (const location& l : rt.all<location>()) {
    SCOPED_TRACE(k + 1);
    EXPECT_EQ(l.level_required, places[k].level);
    EXPECT_EQ(l.building, places[k].kind);
    EXPECT_EQ(l.x, places[k].x);
    EXPECT_EQ(l.y, places[k].y);
    EXPECT_EQ(image_name(rt, l), places[k].image);
    EXPECT_EQ(l.image.xscale, 2);
    EXPECT_TRUE(l.solid);
    ++k;
  }
}

TEST(world_scenario_test, the_world_holds_the_scenario_and_any_display) {
  // Each side of the scene is the larger of the scenario's 2200 x 2000 and the display, so 2732 x
  // 2048 widens both sides and 800 x 480 changes neither.
  const struct {
    double w, h, scene_w, scene_h;
  } displays[] = {{1280, 720, 2200, 2000}, {2732, 2048, 2732, 2048}, {800, 480, 2200, 2000}};
  for (const auto& d : displays) {
    testing::test_session s(start_mode::new_game, d.w, d.h);
    s.run("frames 1");
    EXPECT_EQ(s.rt().scene_w(), d.scene_w);
    EXPECT_EQ(s.rt().scene_h(), d.scene_h);
    for (const neutral& n : s.rt().all<neutral>()) {
      const rect b = n.bounds();
      EXPECT_LE(b.right, s.rt().scene_w());
      EXPECT_LE(b.bottom, s.rt().scene_h());
    }
  }
}

TEST(world_scenario_test, the_factory_reads_kind_and_race_words_exactly) {
  testing::test_session s;
  s.run("frames 1");
  runtime& rt = s.rt();
  // Matching is by whole word and case. Only the two dwarf spellings give race 2, and anything
  // else, even "Dwarf" or an empty word, falls back to 1.
  const struct {
    const char* word;
    int race;
  } races[] = {{"human", 1}, {"humans", 1}, {"dwarf", 2},   {"dwarfs", 2},
               {"Dwarf", 1}, {"elf", 1},    {"dwarfss", 1}, {"", 1}};
  for (const auto& r : races) {
    SCOPED_TRACE(r.word);
    // Clearing first makes the count below prove that this call made the castle, which the null
    // result cannot show.
    rt.destroy_all<castle>();
    EXPECT_EQ(create(rt, "castle", r.word, 1, 10, 20), nullptr);
    ASSERT_EQ(rt.count<castle>(), 1);
    EXPECT_EQ(rt.find<castle>()->castle_race, r.race);
  }
  rt.destroy_all<castle>();
  create(rt, "castle", 7, 1, 0, 0);  // a number is no race word
  EXPECT_EQ(rt.find<castle>()->castle_race, 1);

  // A fresh world holds 1 hero, 40 parties and 10 locations, and each row gives the counts after
  // one call. Unknown words such as "heros" or "Neutral" leave them unchanged.
  const struct {
    const char* word;
    int heroes, parties, locations;
  } kinds[] = {{"hero", 2, 40, 10},    {"heroes", 2, 40, 10}, {"n", 1, 41, 10},
               {"neutral", 1, 41, 10}, {"l", 1, 40, 11},      {"location", 1, 40, 11},
               {"Neutral", 1, 40, 10}, {"heros", 1, 40, 10},  {"party", 1, 40, 10}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.word);
    // A new session for each word, because an entity made for one would upset the counts of the
    // next.
    testing::test_session fresh;
    fresh.run("frames 1");
    entity* made = create(fresh.rt(), k.word, 5, 3, 100, 200);
    EXPECT_EQ(fresh.rt().count<hero>(), k.heroes);
    EXPECT_EQ(fresh.rt().count<neutral>(), k.parties);
    EXPECT_EQ(fresh.rt().count<location>(), k.locations);
    // The untouched world adds up to 1 + 40 + 10 = 51, so a larger sum means the word makes
    // something and a pointer is expected back.
    const bool makes = k.heroes + k.parties + k.locations > 51;
    EXPECT_EQ(made != nullptr, makes);
    if (made) {
      EXPECT_EQ(made->x, 100);
      EXPECT_EQ(made->y, 200);
    }
  }
}

TEST(world_scenario_test, a_new_party_takes_the_next_number_and_shows_its_highest_unit_after_refresh) {
  testing::test_session s;
  s.run("frames 1");
  runtime& rt = s.rt();
  // party returns a pointer to const, while destroy needs an entity it may change.
  rt.destroy(*const_cast<neutral*>(party(rt, 40)));
  auto* fresh = static_cast<neutral*>(create(rt, "neutral", 7, 0, 331, 416));
  EXPECT_EQ(fresh->neutralID, 41);  // numbers are never reused
  EXPECT_EQ(fresh->level_required, 7);
  // The formula saw level 0 here, giving 500 + 100 x 0; the refresh below works it out again with
  // level 7 and gets 1200.
  EXPECT_EQ(fresh->prize, 500);  // worked out before the level is set
  EXPECT_EQ(fresh->image.index, no_image);
  auto* other = static_cast<neutral*>(create(rt, "n", 1, 0, 0, 0));
  EXPECT_EQ(other->neutralID, 42);

  refresh_party(*fresh);
  EXPECT_EQ(fresh->army_id, 1);  // nothing in its slots: unit 1
  EXPECT_EQ(fresh->prize, 1200);
  EXPECT_EQ(image_name(rt, *fresh), "spr_peasant");

  // The highest id wins wherever it stands, with unit 1 as the floor for an empty army. The last
  // two rows put the top id at slot 2 and at slot 7, so neither the first nor the last filled slot
  // can pass for the answer.
  const struct {
    slot_table ids;
    int shown;
  } armies[] = {
      {{0, 0, 0, 0, 0, 0, 0, 0}, 1},    {{0, 1, 1, 1, 1, 1, 1, 1}, 1},    {{0, 1, 0, 0, 5, 0, 0, 0}, 5},
      {{0, 0, 25, 0, 3, 0, 0, 24}, 25}, {{0, 12, 0, 0, 0, 0, 0, 13}, 13},
  };
  for (const auto& a : armies) EXPECT_EQ(shown_unit(a.ids), a.shown);
}

TEST(world_scenario_test, a_destroyed_hero_is_replaced_beside_the_castle_with_fresh_values) {
  testing::test_session s;
  s.run("frames 1");
  runtime& rt = s.rt();
  castle* c = rt.find<castle>();
  // Moving the castle shows that the new hero is placed relative to it, 300 px along both axes: 40
  // + 300 = 340 and 60 + 300 = 360.
  c->x = 40;
  c->y = 60;
  hero* old = rt.find<hero>();
  // Each value differs from a new hero's, so anything carried over would show in the checks below.
  old->slot_army_id[1] = 7;
  old->slot_army_amount[1] = 100;
  old->current_mana = 3;
  old->max_mana = 80;
  old->draw_info = 1;
  // Taken before the destroy, after which old must not be used.
  const entity_ref old_ref = old->ref();
  rt.destroy(*old);
  // No frame has run since the destroy, so the replacement is made within that call.
  ASSERT_EQ(rt.count<hero>(), 1);
  const hero* h = rt.find<hero>();
  EXPECT_NE(h->ref(), old_ref);
  EXPECT_EQ(h->x, 340);
  EXPECT_EQ(h->y, 360);
  EXPECT_EQ(h->target_x, 340);
  EXPECT_EQ(h->target_y, 360);
  EXPECT_EQ(h->slot_army_id, (slot_table{0, 0, 0, 0, 1, 0, 0, 0}));
  EXPECT_EQ(h->current_mana, 15);
  EXPECT_EQ(h->max_mana, 50);
  EXPECT_EQ(h->draw_info, 0);
}

TEST(world_scenario_test, a_continued_game_raises_the_load_only_when_the_save_file_exists) {
  for (const bool saved : {true, false}) {
    SCOPED_TRACE(saved);
    testing::temp_folder saves;
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the session starts and looks for it.
    if (saved) std::ofstream(saves.path() + "/qor.dat") << "[game_data]\nlevel=\"3.000000\"\n";
    testing::test_session s(start_mode::continue_game, 1280, 720, 7, saves.path());
    // The scenario has run as the world scene started; the save agent has not yet taken its step.
    EXPECT_EQ(s.rt().find<load_save>()->load, saved ? 1 : 0);
    EXPECT_EQ(s.rt().exists<continue_button>(), !saved);
  }
  // A session started with the default arguments raises no load.
  testing::test_session fresh;
  EXPECT_EQ(fresh.rt().find<load_save>()->load, 0);
}

}  // namespace
}  // namespace kingdom
