#pragma once

#include <array>

#include "data/catalogue.hpp"
#include "platform/runtime/runtime.hpp"

namespace kingdom {

inline constexpr int castle_race_count = 2;  // 1 humans, 2 dwarfs
// The main building is numbered after the dwellings.
inline constexpr int main_building = dwelling_count + 1;

// The castle catalogue: what stands where in the castle view, which icon stands for a dwelling on the
// build screen, which unit a dwelling recruits and what rebuilding it costs. Tables are indexed by castle
// race and by building number from 1; only race 1 has entries, the others stay empty (no image, unit 0).
struct castle_stats : entity {
  static constexpr const char* kind_name = "castle_stats";

  template <class T>
  using by_race = std::array<T, castle_race_count + 1>;
  using by_dwelling = dwelling_array<image_id>;
  using by_building = std::array<int, main_building + 1>;

  by_race<image_id> castle_bcg{};
  by_race<image_id> main_build{};
  by_race<by_dwelling> build_{};  // a standing dwelling in the castle view
  by_race<by_building> build_pos_m{}, build_pos_n{};
  by_race<by_dwelling> build_buy{};  // a dwelling's icon on the build screen; its built variant adds "_ok"
  by_race<dwelling_table> armyID_in_build{};
  // Row race x 100 + dwelling, columns 1 to 6; only column 6, the gold price, is ever read.
  std::array<std::array<int, 7>, (castle_race_count + 1) * 100> build_buy_cost{};

  void on_create() override;
};

// The gold price of rebuilding dwelling `d` of a castle of race `race`.
int build_price(const castle_stats& stats, int race, dwelling_id d);
// The unit that dwelling `d` of a castle of race `race` recruits; 0 where the catalogue has none.
int dwelling_unit(const castle_stats& stats, int race, dwelling_id d);

}  // namespace kingdom
