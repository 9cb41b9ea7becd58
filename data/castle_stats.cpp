/*
 * Fills the castle tables once from the catalogue's dwelling records and answers lookups of a
 * dwelling's unit and price. Only the human row receives entries, so the other rows keep the empty
 * values set at the start.
 */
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
  // Image tables are cleared to no_image explicitly because the screens compare against it before
  // drawing or choosing a picture.
  for (auto& race : build_) race.fill(no_image);
  for (auto& race : build_buy) race.fill(no_image);
  castle_bcg.fill(no_image);
  main_build.fill(no_image);

  constexpr int human = 1;
  castle_bcg[human] = rt().image(human_backdrop);
  main_build[human] = rt().image(human_main_build);
  build_pos_m[human][main_building] = human_main_m;
  build_pos_n[human][main_building] = human_main_n;
  for (dwelling_id d : all_dwellings()) {
    const auto i = static_cast<std::size_t>(d.value);
    const dwelling_record& row = human_dwelling(d);
    build_[human][d] = rt().image(row.build_);
    build_buy[human][d] = rt().image(row.build_buy);
    build_pos_m[human][i] = row.build_pos_m;
    build_pos_n[human][i] = row.build_pos_n;
    armyID_in_build[human][d] = row.armyID_in_build;
    // Race and dwelling share one row number: race 1, dwelling 3 is row 103.
    build_buy_cost[static_cast<std::size_t>(human * 100 + d.value)][6] = row.gold_price;
  }
}

int dwelling_unit(const castle_stats& stats, int race, dwelling_id d) {
  // The result 0 covers both an argument out of range and a race without entries; valid_unit_id
  // rejects it, so the information panel then leaves the unit out.
  if (race < 1 || race > castle_race_count || !is_dwelling(d.value)) return 0;
  return stats.armyID_in_build[static_cast<std::size_t>(race)][d];
}

int build_price(const castle_stats& stats, int race, dwelling_id d) {
  if (race < 1 || race > castle_race_count || !is_dwelling(d.value)) return 0;
  return stats.build_buy_cost[static_cast<std::size_t>(race * 100 + d.value)][6];
}

}  // namespace kingdom
