#include "data/castle_stats.hpp"

#include <string_view>

namespace kingdom {

namespace {
// Race 1, the humans, whose dwellings the catalogue lists.
constexpr std::string_view human_backdrop = "bcg_castle_h";
constexpr std::string_view human_main_build = "spr_main_build";
constexpr int human_main_m = 193, human_main_n = 137;
}  // namespace

void castle_stats::on_create() {
  for (auto& race : build_) race.fill(no_image);
  for (auto& race : build_buy) race.fill(no_image);
  castle_bcg.fill(no_image);
  main_build.fill(no_image);

  constexpr int human = 1;
  castle_bcg[human] = rt().image(human_backdrop);
  main_build[human] = rt().image(human_main_build);
  build_pos_m[human][main_building] = human_main_m;
  build_pos_n[human][main_building] = human_main_n;
  for (int k = 1; k <= dwelling_count; ++k) {
    const auto i = static_cast<std::size_t>(k);
    const dwelling_record& row = human_dwellings[i];
    build_[human][i] = rt().image(row.build_);
    build_buy[human][i] = rt().image(row.build_buy);
    build_pos_m[human][i] = row.build_pos_m;
    build_pos_n[human][i] = row.build_pos_n;
    armyID_in_build[human][i] = row.armyID_in_build;
    build_buy_cost[static_cast<std::size_t>(human * 100 + k)][6] = row.gold_price;
  }
}

int dwelling_unit(const castle_stats& stats, int race, int nb) {
  if (race < 1 || race > castle_race_count || nb < 1 || nb > dwelling_count) return 0;
  return stats.armyID_in_build[static_cast<std::size_t>(race)][static_cast<std::size_t>(nb)];
}

int build_price(const castle_stats& stats, int race, int nb) {
  if (race < 1 || race > castle_race_count || nb < 1 || nb > dwelling_count) return 0;
  return stats.build_buy_cost[static_cast<std::size_t>(race * 100 + nb)][6];
}

}  // namespace kingdom
