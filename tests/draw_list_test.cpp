#include <gtest/gtest.h>

#include <climits>
#include <iterator>
#include <string>

#include "platform/runtime/draw_list.hpp"

namespace kingdom {
namespace {

// An amount is drawn as its decimal digits, with a minus sign when below zero, from the smallest to the
// largest the game's counts can hold.
TEST(draw_list_test, an_amount_is_drawn_as_its_digits) {
  const struct {
    long long amount;
    const char* digits;
  } cases[] = {
      {0, "0"},
      {7, "7"},
      {-42, "-42"},
      {1234567, "1234567"},
      {LLONG_MAX, "9223372036854775807"},
      {LLONG_MIN, "-9223372036854775808"},
  };
  draw_list d;
  for (const auto& c : cases) d.text(font::font0, 10, 20, c.amount, text_style{});
  ASSERT_EQ(d.commands().size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const draw_command& c = d.commands()[i];
    EXPECT_EQ(c.what, draw_command::type::text);
    EXPECT_EQ(d.text_of(c), cases[i].digits) << cases[i].amount;
  }
}

}  // namespace
}  // namespace kingdom
