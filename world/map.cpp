#include "world/map.hpp"

#include <algorithm>
#include <array>

#include "frontend/continue_button.hpp"
#include "save/load_save.hpp"
#include "world/create.hpp"
#include "world/neutral.hpp"

namespace kingdom {

namespace {
// One army slot of a party. The default, unit 0 with amount 0, is an empty slot, which is why the
// table can write it as {}.
struct slot_cell {
  int unit_id = 0, amount = 0;
};

// Index 0 of slots is a filler, so that slot k sits at index k, as it does in the party's own
// tables. In the first row the fifth entry, {1, 100}, has index 4 and so puts 100 of unit 1 in
// slot 4.
struct party_row {
  int level_required;
  double x, y;
  std::array<slot_cell, slot_count + 1> slots;  // 1 to 7
};

// The forty parties in their fixed order: the order gives each its number, the key of a saved game.
// level, x, y, slots 1 to 7 (unit id, amount)
const std::array<party_row, 40> parties{{
    {1, 500, 230, {{{}, {}, {}, {}, {1, 100}, {}, {}, {}}}},                                             // 1
    {1, 331, 416, {{{}, {}, {}, {1, 100}, {}, {1, 100}, {}, {}}}},                                       // 2
    {2, 690, 240, {{{}, {}, {1, 100}, {}, {2, 100}, {}, {1, 100}, {}}}},                                 // 3
    {2, 640, 420, {{{}, {}, {2, 100}, {}, {1, 100}, {}, {2, 100}, {}}}},                                 // 4
    {3, 920, 260, {{{}, {}, {1, 100}, {}, {3, 100}, {}, {2, 100}, {}}}},                                 // 5
    {3, 823, 144, {{{}, {}, {2, 100}, {}, {}, {}, {4, 100}, {}}}},                                       // 6
    {4, 430, 526, {{{}, {1, 100}, {1, 100}, {1, 100}, {5, 10}, {1, 100}, {1, 100}, {1, 100}}}},          // 7
    {4, 1015, 420, {{{}, {}, {3, 100}, {}, {3, 100}, {}, {3, 100}, {}}}},                                // 8
    {5, 1190, 350, {{{}, {}, {}, {}, {5, 100}, {}, {}, {}}}},                                            // 9
    {6, 690, 580, {{{}, {}, {}, {}, {8, 100}, {}, {}, {}}}},                                             // 10
    {7, 440, 700, {{{}, {}, {}, {8, 100}, {}, {9, 100}, {}, {}}}},                                       // 11
    {8, 320, 800, {{{}, {}, {8, 100}, {}, {10, 50}, {}, {8, 100}, {}}}},                                 // 12
    {8, 160, 800, {{{}, {}, {9, 100}, {}, {8, 100}, {}, {9, 100}, {}}}},                                 // 13
    {9, 530, 800, {{{}, {}, {9, 100}, {}, {11, 100}, {}, {8, 100}, {}}}},                                // 14
    {11, 750, 820, {{{}, {}, {9, 100}, {}, {}, {}, {14, 30}, {}}}},                                      // 15
    {12, 1100, 900, {{{}, {8, 100}, {}, {9, 100}, {10, 100}, {9, 100}, {}, {8, 100}}}},                  // 16
    {9, 430, 1000, {{{}, {9, 100}, {}, {9, 100}, {12, 100}, {9, 100}, {}, {9, 100}}}},                   // 17
    {10, 680, 1020, {{{}, {}, {11, 100}, {}, {8, 100}, {13, 100}, {15, 100}, {}}}},                      // 18
    {13, 240, 1120, {{{}, {}, {}, {}, {21, 100}, {}, {}, {}}}},                                          // 19
    {14, 510, 1150, {{{}, {}, {10, 100}, {}, {20, 20}, {}, {10, 100}, {}}}},                             // 20
    {15, 795, 1165, {{{}, {8, 100}, {}, {14, 100}, {13, 100}, {9, 100}, {}, {8, 100}}}},                 // 21
    {14, 115, 1260, {{{}, {}, {12, 100}, {}, {}, {}, {21, 50}, {}}}},                                    // 22
    {15, 1100, 1080, {{{}, {9, 100}, {10, 100}, {13, 100}, {12, 100}, {16, 100}, {8, 100}, {9, 100}}}},  // 23
    {17, 1465, 1130, {{{}, {}, {17, 100}, {}, {}, {}, {17, 100}, {}}}},                                  // 24
    {18, 1585, 1155, {{{}, {}, {13, 100}, {}, {18, 100}, {}, {13, 100}, {}}}},                           // 25
    {20, 1860, 1215, {{{}, {16, 100}, {}, {17, 100}, {23, 20}, {17, 100}, {}, {16, 100}}}},              // 26
    {21, 1720, 1050, {{{}, {}, {17, 100}, {}, {21, 100}, {}, {15, 100}, {}}}},                           // 27
    {21, 1830, 940, {{{}, {15, 100}, {}, {16, 100}, {17, 100}, {17, 100}, {}, {15, 100}}}},              // 28
    {22, 1900, 835, {{{}, {}, {20, 100}, {}, {20, 100}, {}, {20, 100}, {}}}},                            // 29
    {23,
     1780,
     705,
     {{{}, {18, 100}, {20, 100}, {19, 100}, {22, 100}, {21, 100}, {20, 100}, {17, 100}}}},    // 30
    {25, 1665, 1350, {{{}, {}, {17, 100}, {}, {16, 100}, {}, {17, 100}, {}}}},                // 31
    {26, 1390, 1430, {{{}, {}, {17, 100}, {}, {18, 100}, {}, {17, 100}, {}}}},                // 32
    {27, 1130, 1355, {{{}, {19, 100}, {}, {19, 100}, {19, 100}, {19, 100}, {}, {19, 100}}}},  // 33
    {27, 1020, 1462, {{{}, {17, 100}, {}, {18, 100}, {22, 100}, {17, 100}, {}, {19, 100}}}},  // 34
    {28, 615, 1525, {{{}, {21, 100}, {}, {18, 100}, {20, 100}, {17, 100}, {}, {21, 100}}}},   // 35
    {29, 725, 1630, {{{}, {}, {21, 100}, {}, {23, 100}, {}, {20, 100}, {}}}},                 // 36
    {34, 430, 1750, {{{}, {}, {}, {}, {24, 100}, {}, {}, {}}}},                               // 37
    {31,
     960,
     1795,
     {{{}, {20, 100}, {22, 100}, {19, 100}, {22, 100}, {21, 100}, {22, 100}, {19, 100}}}},  // 38
    {32,
     1200,
     1840,
     {{{}, {20, 100}, {22, 100}, {23, 100}, {21, 100}, {23, 100}, {20, 100}, {18, 100}}}},  // 39
    {33, 1500, 1840, {{{}, {}, {24, 100}, {}, {24, 100}, {}, {24, 100}, {}}}},              // 40
}};

// The building number is handed to create in the argument where a party passes 0. The rows carry 1
// to 10 in order, each number once.
struct location_row {
  int level_required, building;
  double x, y;
};

// level, kind, x, y
constexpr std::array<location_row, 10> locations{{
    {1, 1, 761, 311},
    {6, 2, 1186, 160},
    {9, 3, 0, 500},
    {13, 4, 937, 466},
    {14, 5, 135, 864},
    {21, 6, 1774, 835},
    {24, 7, 1209, 0},
    {29, 8, 325, 1309},
    {32, 9, 950, 1502},
    {35, 10, 1414, 1373},
}};
}  // namespace

void map::on_create() {
  depth = 10000;  // the ground lies under everything
  ground_ = rt().image("bcg_map");
  for (const party_row& row : parties) {
    auto* party = static_cast<neutral*>(create(rt(), "neutral", row.level_required, 0, row.x, row.y));
    for (int k = 1; k <= slot_count; ++k) {
      const slot_cell& cell = row.slots[static_cast<std::size_t>(k)];
      party->slot_army_id[static_cast<std::size_t>(k)] = cell.unit_id;
      party->slot_army_amount[static_cast<std::size_t>(k)] = cell.amount;
    }
    refresh_party(*party);
  }
  create(rt(), "heroes", 1, 1, 300, 300);
  create(rt(), "castle", "human", 1, 0, 0);
  for (const location_row& row : locations)
    create(rt(), "location", row.level_required, row.building, row.x, row.y);

  // A game continued from the menu arrives with the continue marker; the save agent loads on its next step.
  // The marker is made earlier in this frame, once the saved game was found readable (the tap on
  // Continue) or readable where it is there at all (a launch that continues), and nothing but the game's
  // own saves, whole or not at all, writes it since: here a saved game there is one that can be read, and
  // it is not read again.
  load_save* saver = rt().find<load_save>();
  if (saver && saved_game_exists(rt()) && rt().exists<continue_button>()) {
    saver->load = 1;
    rt().destroy_all<continue_button>();
  }
}

void map::on_draw() {
  // The ground runs past the world's right edge, for displays wider than the world, and is drawn at its
  // own size so that its roads meet the places; only a scene larger still stretches it.
  const image_info& ground = rt().info(ground_);
  // Width and height are chosen separately. With a ground 2000 wide, a scene of 1280 keeps 2000,
  // while one of 2400 stretches it to 2400 and leaves the height alone if that still fits.
  rt().draw().stretched(ground_, 0, 0, 0, std::max<double>(ground.width, rt().scene_w()),
                        std::max<double>(ground.height, rt().scene_h()));
}

}  // namespace kingdom
