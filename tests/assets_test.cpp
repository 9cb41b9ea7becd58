#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "battle/army_in_battle.hpp"
#include "battle/battle_ctr.hpp"
#include "battle/battle_end.hpp"
#include "battle/battle_places.hpp"
#include "battle/battle_sum.hpp"
#include "battle/open_book.hpp"
#include "castle/army_screen.hpp"
#include "castle/buy_button.hpp"
#include "castle/castle_ctr.hpp"
#include "castle/castle_ctr_b.hpp"
#include "data/battle_stats.hpp"
#include "data/castle_stats.hpp"
#include "platform/runtime/image_registry.hpp"
#include "platform/storage/screen_art.hpp"
#include "test_session.hpp"

namespace kingdom {
namespace {

namespace fs = std::filesystem;

// The manifest the game reads, as the build wrote it.
image_registry built_manifest() {
  image_registry images;
  EXPECT_TRUE(images.load_manifest(std::string(KINGDOM_ASSETS) + "/images.tsv"));
  return images;
}

// Every "spr_" and "bcg_" name written in the game's code, with the file that writes it.
std::map<std::string, std::string> names_in_code() {
  const std::regex name_literal("\"((?:spr|bcg)_[a-z0-9_]+)\"");
  std::map<std::string, std::string> names;
  for (const char* folder :
       {"app", "battle", "castle", "data", "frontend", "platform", "save", "services", "shell", "world"}) {
    for (const auto& file : fs::recursive_directory_iterator(fs::path(KINGDOM_SOURCE) / folder)) {
      const std::string ext = file.path().extension().string();
      if (ext != ".cpp" && ext != ".hpp") continue;
      std::ifstream in(file.path());
      std::stringstream text;
      text << in.rdbuf();
      const std::string code = text.str();
      for (std::sregex_iterator m(code.begin(), code.end(), name_literal), end; m != end; ++m)
        names.emplace((*m)[1].str(), file.path().lexically_relative(KINGDOM_SOURCE).string());
    }
  }
  return names;
}

// Drawn by us: an SVG, or a script that writes one.
bool authored(const std::string& name) {
  const fs::path assets = fs::path(KINGDOM_SOURCE) / "assets";
  return fs::exists(assets / "art" / (name + ".svg")) || fs::exists(assets / "gen" / (name + ".py"));
}

// The "name (frames)" of an image of the manifest, or "missing".
std::string frames_of(const image_registry& images, const std::string& name) {
  const image_id id = images.lookup(name);
  if (id == no_image) return "missing";
  return std::to_string(images.info(id).frames);
}

TEST(assets_test, every_image_name_in_the_code_is_an_authored_image_of_the_manifest) {
  const image_registry images = built_manifest();
  const std::map<std::string, std::string> names = names_in_code();
  ASSERT_GT(names.size(), 100u) << "the scan found the game's code";
  for (const auto& [name, file] : names) {
    EXPECT_NE(images.lookup(name), no_image) << name << " (" << file << ") is not in the manifest";
    EXPECT_TRUE(authored(name)) << name << " (" << file << ") has no art";
  }
}

TEST(assets_test, images_chosen_by_frame_have_a_frame_for_every_choice) {
  const image_registry images = built_manifest();
  const struct {
    const char* name;
    int frames;
    const char* why;
  } table[] = {
      {"spr_army_lable", unit_count, "frame = unit id - 1"},
      {"spr_hero", 8, "frame = facing"},
      {"spr_castle", castle_race_count, "frame = castle race - 1"},
      {"spr_battle_end", 2, "victory, defeat"},
      {"spr_sound", 2, "music on, off"},
      {"spr_mana_cost", spell_count, "frame = spell id - 1"},
      {"spr_battle_speed", battle_speed_count, "frame = the speed's place in the list"},
  };
  for (const auto& row : table)
    EXPECT_EQ(frames_of(images, row.name), std::to_string(row.frames)) << row.name << ": " << row.why;
}

TEST(assets_test, names_formed_at_run_time_find_their_images) {
  const image_registry images = built_manifest();
  for (int unit = 1; unit <= unit_count; ++unit) {
    const std::string sprite(unit_row(unit).army_sprite);
    const image_id still = images.lookup(sprite);
    ASSERT_NE(still, no_image) << sprite;
    if (unit >= 8) continue;
    // The castle's own units strike with an animation that takes the still image's place in the frame.
    const image_id attack = images.lookup(sprite + "_atk");
    ASSERT_NE(attack, no_image) << sprite << "_atk";
    const image_info& a = images.info(attack);
    const image_info& s = images.info(still);
    EXPECT_GT(a.frames, 1) << a.name;
    EXPECT_EQ(std::make_tuple(a.width, a.height, a.origin_x, a.origin_y),
              std::make_tuple(s.width, s.height, s.origin_x, s.origin_y))
        << a.name << " does not stand where " << s.name << " stands";
  }
  for (int spell = 1; spell <= spell_count; ++spell) {
    const spell_record& row = spell_row(spell);
    EXPECT_NE(images.lookup(row.spell_icon), no_image) << row.spell_icon;
    const image_id anim = images.lookup(row.spell_anim);
    ASSERT_NE(anim, no_image) << row.spell_anim;
    EXPECT_GE(images.info(anim).frames, 16) << row.spell_anim << " plays frames 0 to 15";
  }

  // The build screen's icons, as the castle catalogue names them, each with its built variant.
  testing::test_session s(start_mode::continue_game);
  s.run("frames 1");
  const castle_stats* stats = s.rt().find<castle_stats>();
  ASSERT_NE(stats, nullptr);
  for (dwelling_id d : all_dwellings()) {
    const image_id icon = stats->build_buy[1][d];
    ASSERT_TRUE(s.host().images().from_manifest(icon)) << "dwelling " << d.value;
    const image_info& plain = s.host().images().info(icon);
    const image_id built = images.lookup(plain.name + "_ok");
    ASSERT_NE(built, no_image) << plain.name << "_ok";
    EXPECT_EQ(std::make_pair(images.info(built).width, images.info(built).height),
              std::make_pair(plain.width, plain.height))
        << plain.name << "_ok";
  }
}

// Width and height from a PNG's header, or (0, 0) when the file is not a PNG.
std::pair<int, int> png_size(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char head[24] = {};
  in.read(reinterpret_cast<char*>(head), sizeof head);
  if (!in || head[1] != 'P' || head[2] != 'N' || head[3] != 'G' || head[12] != 'I' || head[15] != 'R')
    return {0, 0};
  auto big_endian = [&](int at) {
    return static_cast<int>((head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3]);
  };
  return {big_endian(16), big_endian(20)};
}

TEST(assets_test, every_manifest_image_is_built_at_its_size) {
  const image_registry images = built_manifest();
  ASSERT_GT(images.size(), 0u);
  for (std::size_t i = 0; i < images.size(); ++i) {
    const image_info& info = images.info(static_cast<image_id>(i));
    // A sheet holds its frames left to right, each game pixel rasterised as density x density pixels.
    EXPECT_EQ(png_size(std::string(KINGDOM_ASSETS) + "/" + info.name + ".png"),
              std::make_pair(info.width * info.frames * info.density, info.height * info.density))
        << info.name;
  }
}

// A new game's road through the menu, the intro, the castle view, the build screen, recruitment and a
// battle with the spell book, to the prize count-up: every image it asks for is one of the manifest.
TEST(assets_test, the_road_of_a_new_game_asks_for_no_image_outside_the_manifest) {
  testing::test_session s(start_mode::menu);
  runtime& rt = s.rt();
  auto until = [&](auto done, int limit) {
    for (int frame = 0; frame < limit && !done(); ++frame) s.run("frames 1");
    return done();
  };
  auto tap = [&](double x, double y) { s.run("scene_tap " + std::to_string(x) + " " + std::to_string(y)); };

  s.run("frames 1\ntap 640 648\npress 300 300");  // new game with no save: the intro, hurried
  ASSERT_TRUE(until([&] { return rt.scene_name() == "main_map"; }, 60));
  s.run("release\nframes 1\ncamera 0 0");
  tap(100, 100);  // the castle
  ASSERT_TRUE(until([&] { return rt.exists<castle_ctr>(); }, 200));
  tap(600, 390);  // the strip's build area
  ASSERT_TRUE(rt.exists<castle_ctr_b>());
  tap(73, 208);  // the first icon: its information panel
  ASSERT_TRUE(rt.exists<buy_button>());
  tap(320, 430);  // bought: a fresh castle view
  ASSERT_TRUE(rt.exists<castle_ctr>());
  tap(190, 311);  // the new dwelling
  ASSERT_TRUE(rt.exists<army_screen>());
  tap(320, 270);  // one stack of peasants
  tap(590, 441);  // back to the map
  ASSERT_FALSE(rt.exists<castle_ctr>());

  tap(500, 230);  // the first party
  ASSERT_TRUE(until([&] { return rt.exists<battle_ctr>(); }, 300));
  // Battle positions are taken from the battle's origin, the view's corner.
  const double ox = rt.find<battle_ctr>()->x, oy = rt.find<battle_ctr>()->y;
  auto players_turn = [&] {
    const battle_ctr* ctr = rt.find<battle_ctr>();
    const army_in_battle* a = ctr ? rt.get<army_in_battle>(ctr->active_army) : nullptr;
    return rt.exists<battle_end>() || (a && a->im_enemy == 0 && ctr->mouse_on == 1);
  };
  ASSERT_TRUE(until(players_turn, 200));
  tap(ox + 46, oy + 444);  // the spell book
  ASSERT_TRUE(rt.exists<open_book>());
  tap(ox + battle_place::spell_icon(1).x, oy + battle_place::spell_icon(1).y);  // ice, if the mana covers it
  tap(ox + battle_place::book_close().x,
      oy + battle_place::book_close().y);  // and the book closed, if it is still open
  for (int round = 0; round < 40 && !rt.exists<battle_end>(); ++round) {
    ASSERT_TRUE(until(players_turn, 400));
    if (rt.exists<battle_end>()) break;
    for (const army_in_battle& a : rt.all<army_in_battle>()) {
      if (a.im_enemy != 1 || a.death == 1) continue;
      tap(a.x, a.y);
      break;
    }
    tap(ox + 280, oy + 340);  // attack
  }
  ASSERT_TRUE(until([&] { return rt.exists<battle_end>() && rt.find<battle_end>()->visible; }, 400));
  tap(ox + 320, oy + 240);  // the banner: the count-up after a victory
  if (rt.exists<battle_sum>()) tap(ox + 320, oy + 240);
  ASSERT_FALSE(rt.exists<battle_ctr>());

  const image_registry& images = s.host().images();
  std::string unknown;
  for (std::size_t i = 0; i < images.size(); ++i)
    if (!images.from_manifest(static_cast<image_id>(i)))
      unknown += " " + images.info(static_cast<image_id>(i)).name;
  EXPECT_EQ(unknown, "") << "asked for, but not in the manifest";
}

// The screens' picture lists let a window decode a screen's art ahead: a name the manifest lacks, or a
// following screen that does not exist, would quietly load late instead.
TEST(assets_test, the_screens_name_pictures_of_the_manifest_and_each_other) {
  const image_registry images = built_manifest();
  const std::string path = std::string(KINGDOM_SOURCE) + "/assets/screens.tsv";
  ASSERT_TRUE(std::ifstream(path));
  const screen_list list = read_screen_list(path);
  std::map<std::string, std::vector<std::string>> next_of;
  for (const screen_list::screen& screen : list.screens) {
    next_of[screen.name] = screen.next;
    for (const std::string& picture : screen.pictures)
      EXPECT_NE(images.lookup(picture), no_image) << screen.name << ": " << picture;
    EXPECT_FALSE(screen.pictures.empty()) << screen.name;
  }
  EXPECT_EQ(next_of.size(), 6u) << "menu, intro, map, castle, build, battle";
  for (const auto& [screen, next] : next_of)
    for (const std::string& n : next) EXPECT_EQ(next_of.count(n), 1u) << screen << " -> " << n;
}

// What the catalogue adds, a screen draws: each unit on the map, in the castle and in battle, each
// dwelling in the castle view and on the build screen, each spell in battle.
TEST(assets_test, the_screens_list_the_art_of_everything_in_the_catalogue) {
  const screen_list list = read_screen_list(std::string(KINGDOM_SOURCE) + "/assets/screens.tsv");
  std::vector<std::string> unit_sprites;
  for (int id = 1; id <= unit_count; ++id) unit_sprites.emplace_back(unit_row(id).army_sprite);
  ASSERT_EQ(list.groups.count("units"), 1u);
  EXPECT_EQ(list.groups.at("units"), unit_sprites) << "the unit pictures in the order of their ids";

  auto pictures_of = [&](const std::string& name) {
    for (const screen_list::screen& screen : list.screens)
      if (screen.name == name) return screen.pictures;
    return std::vector<std::string>{};
  };
  auto lists = [&](const std::string& screen, std::string_view picture) {
    const std::vector<std::string> pictures = pictures_of(screen);
    return std::find(pictures.begin(), pictures.end(), picture) != pictures.end();
  };
  for (const std::string& unit : unit_sprites)
    for (const char* screen : {"map", "castle", "battle"})
      EXPECT_TRUE(lists(screen, unit)) << screen << ": " << unit;
  for (dwelling_id id : all_dwellings()) {
    const dwelling_record& d = human_dwelling(id);
    EXPECT_TRUE(lists("castle", d.build_)) << d.build_;
    EXPECT_TRUE(lists("build", d.build_buy)) << d.build_buy;
    EXPECT_TRUE(lists("build", std::string(d.build_buy) + "_ok")) << d.build_buy << "_ok";
  }
  for (int id = 1; id <= spell_count; ++id) {
    EXPECT_TRUE(lists("battle", spell_row(id).spell_icon)) << spell_row(id).spell_icon;
    EXPECT_TRUE(lists("battle", spell_row(id).spell_anim)) << spell_row(id).spell_anim;
  }
}

}  // namespace
}  // namespace kingdom
