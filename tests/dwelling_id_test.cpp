/*
 * Checks that a dwelling is addressed by its own id type and not by a bare number. The first part
 * runs in the compiler, so a breach stops the build before a test can run; the tests then check
 * the ids' range and order and the tables indexed by them.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

#include "data/castle_stats.hpp"
#include "data/catalogue.hpp"

namespace kingdom {
namespace {

// Whether `table[index]` compiles.
template <class Table, class Index, class = void>
struct indexable : std::false_type {};
// Chosen when the subscript expression is valid for an lvalue table; otherwise substitution fails
// quietly and the false primary template applies.
template <class Table, class Index>
struct indexable<Table, Index, std::void_t<decltype(std::declval<Table&>()[std::declval<Index>()])>>
    : std::true_type {};

// A unit id or an army slot's number is a bare int; neither may stand for a dwelling.
static_assert(indexable<dwelling_table, dwelling_id>::value, "a dwelling table is read by dwelling id");
static_assert(!indexable<dwelling_table, int>::value, "a unit id or slot number does not index a dwelling");
static_assert(!indexable<dwelling_table, std::size_t>::value, "nor does a bare index");
// Rules out implicit conversion alone; writing dwelling_id{3} still works.
static_assert(!std::is_convertible_v<int, dwelling_id>, "a dwelling id is only made on purpose");
static_assert(!std::is_invocable_v<decltype(&build_price), const castle_stats&, int, int>,
              "the price of a dwelling is asked with its id");

TEST(dwelling_id_test, all_dwellings_walks_every_dwelling_once_in_the_games_order) {
  std::vector<int> seen;
  for (dwelling_id d : all_dwellings()) seen.push_back(d.value);
  std::vector<int> want;
  for (int k = 1; k <= dwelling_count; ++k) want.push_back(k);
  EXPECT_EQ(seen, want);
}

TEST(dwelling_id_test, a_dwelling_table_keeps_each_value_under_its_own_id) {
  dwelling_table t{};
  for (dwelling_id d : all_dwellings()) t[d] = 10 * d.value;
  // The list form writes slot 0 first, as the game numbers dwellings from 1.
  EXPECT_EQ(t, (dwelling_table{0, 10, 20, 30, 40, 50, 60, 70}));
  // Changes the last entry, so equality must compare the table to its end.
  t[dwelling_id{dwelling_count}] = 0;
  EXPECT_NE(t, (dwelling_table{0, 10, 20, 30, 40, 50, 60, 70}));
  EXPECT_EQ(human_dwelling(dwelling_id{3}).armyID_in_build, 3);
}

TEST(dwelling_id_test, only_one_to_dwelling_count_names_a_dwelling) {
  const struct {
    int value;
    bool dwelling;
  } cases[] = {{0, false}, {1, true}, {dwelling_count, true}, {dwelling_count + 1, false}, {-1, false}};
  // Tries both ends and their neighbours: 0 and dwelling_count + 1 are just outside.
  for (const auto& c : cases) EXPECT_EQ(is_dwelling(c.value), c.dwelling) << c.value;
}

}  // namespace
}  // namespace kingdom
