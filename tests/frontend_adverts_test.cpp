#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "data/game_data.hpp"
#include "services/add_hooks.hpp"
#include "test_session.hpp"

namespace kingdom {
namespace {

TEST(frontend_adverts_test, the_world_start_initialises_twice_and_places_the_banner_only_without_a_tutorial) {
  struct start_case {
    start_mode mode;
    bool banner;
  };
  for (const start_case& c :
       {start_case{start_mode::continue_game, true}, start_case{start_mode::new_game, false}}) {
    SCOPED_TRACE(c.banner);
    testing::test_session s(c.mode);
    s.run("frames 1");
    const local_adverts& ads = s.game().adverts();
    EXPECT_EQ(ads.initialisations(), 2);
    ASSERT_EQ(ads.banner().has_value(), c.banner);
    if (c.banner) {
      EXPECT_EQ(ads.banner()->x, 0);
      EXPECT_EQ(ads.banner()->y, 720 - 80);
    }
  }
}

// The top edge is the rounded display height less the larger of the banner height and a margin, 80
// for the bottom place and 100 after a defeat. At density 720 / 412 the banner is 87 px high, so
// the bottom place is 720 - 87 = 633, while after a defeat the margin wins with 720 - 100 = 620.
TEST(frontend_adverts_test, banner_places_are_display_pixels_from_the_rounded_height_and_keep_it_on_screen) {
  struct place_case {
    double display_h, density;
    int bottom, after_defeat;
  };
  // A banner taller than 80 (or 100) px stands on the bottom edge instead of running past it: the phone in
  // a page (720 units high, 412 CSS px: 87 px banners) and a density of 2.625 (131 px).
  for (const place_case& c : {place_case{720, 1, 640, 620}, place_case{719.6, 1, 640, 620},
                              place_case{1080.4, 1, 1000, 980}, place_case{720, 720.0 / 412, 633, 620},
                              place_case{1080, 2, 980, 980}, place_case{1080, 2.625, 949, 949}}) {
    SCOPED_TRACE(c.display_h);
    SCOPED_TRACE(c.density);
    testing::test_session s(start_mode::continue_game, 1280, c.display_h);
    s.game().adverts().set_density(c.density);
    s.run("frames 1");
    const local_adverts& ads = s.game().adverts();
    advert_banner_top(s.rt());
    EXPECT_EQ(ads.banner()->y, 0);
    advert_banner_after_defeat(s.rt());
    EXPECT_EQ(ads.banner()->y, c.after_defeat);
    advert_banner_bottom(s.rt());
    EXPECT_EQ(ads.banner()->x, 0);
    EXPECT_EQ(ads.banner()->y, c.bottom);
    EXPECT_LE(ads.banner()->y + ads.banner()->h, static_cast<int>(std::lround(c.display_h)));
    advert_remove_banner(s.rt());
    EXPECT_FALSE(ads.banner().has_value());
    // The second removal finds no banner and must leave it that way.
    advert_remove_banner(s.rt());
    EXPECT_FALSE(ads.banner().has_value());
  }
}

// On a phone with a notch the banner keeps its size and its anchor (the left edge, the top or 80 and 100 px
// over the bottom) but stands in the safe area: clear of the notch at the side, and ending above the home
// bar where the bottom banner would otherwise reach into it.
TEST(frontend_adverts_test, every_banner_lies_in_the_safe_area_of_a_phone_with_a_notch) {
  struct notch_case {
    const char* phone;
    double w, css_h;
    double left_css, top_css, right_css, bottom_css;
    int x, top_y, bottom_y, after_defeat_y;
  };
  // 720 units high: a CSS pixel is 720 / 412 units on the Android, 720 / 390 on the iPhone-sized phone, whose
  // 92 px banner over a 38.8 px home bar must stand 12 px higher than 80 px over the bottom would put it.
  for (const notch_case& c : {
           notch_case{"915 x 412, notch at the left", 1599, 412, 47, 0, 47, 21, 83, 0, 596, 596},
           notch_case{"844 x 390, notch at the left", 1558, 390, 47, 0, 47, 21, 87, 0, 589, 589},
           notch_case{"844 x 390, notch at the top", 1558, 390, 0, 24, 0, 0, 0, 45, 628, 620},
           notch_case{"915 x 412, no notch", 1599, 412, 0, 0, 0, 0, 0, 0, 633, 620},
       }) {
    SCOPED_TRACE(c.phone);
    const double u = 720 / c.css_h;
    const display_insets in{c.left_css * u, c.top_css * u, c.right_css * u, c.bottom_css * u};
    testing::test_session s(start_mode::continue_game, c.w, 720, 7, "", in);
    s.game().adverts().set_density(u);
    s.run("frames 1");
    const local_adverts& ads = s.game().adverts();
    const auto inside = [&] {
      const local_adverts::banner_place& b = *ads.banner();
      return b.x >= in.left && b.y >= in.top && b.x + b.w <= c.w - in.right && b.y + b.h <= 720 - in.bottom;
    };
    advert_banner_top(s.rt());
    EXPECT_EQ(ads.banner()->x, c.x);
    EXPECT_EQ(ads.banner()->y, c.top_y);
    EXPECT_TRUE(inside());
    advert_banner_bottom(s.rt());
    EXPECT_EQ(ads.banner()->x, c.x);
    EXPECT_EQ(ads.banner()->y, c.bottom_y);
    EXPECT_EQ(ads.banner()->h, static_cast<int>(std::lround(50 * u)));
    EXPECT_TRUE(inside());
    advert_banner_after_defeat(s.rt());
    EXPECT_EQ(ads.banner()->y, c.after_defeat_y);
    EXPECT_TRUE(inside());
  }
}

// The density counts as at least 1 and at most 4: 0.5 still gives 320 by 50, and 9 gives 320 * 4 =
// 1280 by 50 * 4 = 200. Fractions are rounded, so 50 * 2.625 = 131.25 becomes 131.
TEST(frontend_adverts_test, the_banner_is_a_phone_banner_of_320_by_50_scaled_by_the_display_density) {
  struct density_case {
    double density;
    int w, h;
  };
  // NaN fails ordered comparisons, so limits built from them alone could let it through; it must
  // give the size of density 1.
  const double not_a_number = std::numeric_limits<double>::quiet_NaN();
  for (const density_case& c :
       {density_case{1, 320, 50}, density_case{2, 640, 100}, density_case{2.625, 840, 131},
        density_case{3, 960, 150}, density_case{0.5, 320, 50}, density_case{9, 1280, 200},
        density_case{not_a_number, 320, 50}}) {
    SCOPED_TRACE(c.density);
    testing::test_session s(start_mode::continue_game, 2340, 1080);
    s.game().adverts().set_density(c.density);
    s.run("frames 1");
    advert_banner_top(s.rt());
    const local_adverts& ads = s.game().adverts();
    ASSERT_TRUE(ads.banner().has_value());
    EXPECT_EQ(ads.banner()->x, 0);
    EXPECT_EQ(ads.banner()->y, 0);
    EXPECT_EQ(ads.banner()->w, c.w);
    EXPECT_EQ(ads.banner()->h, c.h);
  }
}

TEST(frontend_adverts_test, every_third_finished_battle_loads_an_interstitial) {
  testing::test_session s(start_mode::continue_game);
  s.run("frames 1");
  const int loads_after[] = {0, 0, 1, 1, 1, 2, 2, 2, 3};
  for (int battle = 1; battle <= 9; ++battle) {
    SCOPED_TRACE(battle);
    advert_battle_ended(s.rt());
    // The count runs on after a load and is not reset, which is why loads fall on battles 3, 6 and
    // 9.
    EXPECT_EQ(s.rt().find<game_data>()->interstitial_add_loading, battle);
    EXPECT_EQ(s.game().adverts().interstitial_loads(), loads_after[battle - 1]);
  }
}

TEST(frontend_adverts_test,
     a_loaded_interstitial_is_shown_once_ready_while_the_count_is_a_multiple_of_three) {
  testing::test_session s(start_mode::continue_game);
  const local_adverts& ads = s.game().adverts();
  s.run("frames 30");  // asked every frame before any battle, with nothing loaded
  EXPECT_EQ(ads.interstitial_shows(), 0);

  for (int k = 0; k < 4; ++k) advert_battle_ended(s.rt());  // loaded on the third, counted on to 4
  // Two seconds are ample for the load, so it is the count of 4 that holds the advert back.
  s.run("ms 2000");
  EXPECT_EQ(ads.interstitial_shows(), 0);

  advert_battle_ended(s.rt());
  advert_battle_ended(s.rt());  // the sixth loads again, and the service is loading until it is ready
  s.run("ms 400");
  EXPECT_EQ(ads.interstitial_shows(), 0);
  // Nothing shows after 400 ms and one advert after 550 ms, so loading ends between the two.
  s.run("ms 150");
  EXPECT_EQ(ads.interstitial_shows(), 1);
  s.run("ms 3000");
  EXPECT_EQ(ads.interstitial_shows(), 1);  // shown, so no longer ready
  EXPECT_NE(s.dump().find("\"interstitial_shows\": 1"), std::string::npos);
}

}  // namespace
}  // namespace kingdom
