#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "shell/message.hpp"
#include "shell/message_yes_no.hpp"
#include "test_session.hpp"

namespace kingdom {
namespace {

const char* const exit_question = "#are you sure# you want to exit game";

// The opacity at which `image` was drawn in the last frame, or -1 when it was not drawn.
double drawn_alpha(runtime& rt, image_id image) {
  for (const draw_command& c : rt.last_frame().commands())
    if (c.what == draw_command::type::image && c.image == image) return c.alpha;
  return -1;
}

TEST(world_messages_test, an_image_toast_fades_over_forty_nine_drawn_frames_and_goes) {
  testing::test_session s;
  s.run("frames 1");
  message& m = show_toast(s.rt(), "spr_no_money");
  const image_id picture = m.image.index;
  const entity_ref ref = m.ref();
  EXPECT_EQ(m.image_name, "spr_no_money");
  EXPECT_EQ(m.x, 640);
  EXPECT_EQ(m.y, 360);
  std::vector<double> alphas;
  for (int frame = 1; frame <= 49; ++frame) {
    ASSERT_NE(s.rt().get(ref), nullptr) << frame;
    s.run("frames 1");
    alphas.push_back(drawn_alpha(s.rt(), picture));
  }
  EXPECT_EQ(s.rt().get(ref), nullptr);
  EXPECT_EQ(alphas[0], 1);
  EXPECT_NEAR(alphas[44], 0.802, 0.001);  // the 45th frame is the last above 0.8
  EXPECT_NEAR(alphas[45], 0.798, 0.001);
  EXPECT_NEAR(alphas[46], 0.559, 0.001);
  EXPECT_NEAR(alphas[47], 0.391, 0.001);
  EXPECT_NEAR(alphas[48], 0.274, 0.001);
}

TEST(world_messages_test, a_text_toast_keeps_its_text_at_full_strength_on_a_band_across_the_view) {
  testing::test_session s;
  s.run("frames 1\ncamera 100 200");
  show_text_toast(s.rt(), "you have now 15 mana");
  for (int frame = 1; frame <= 48; ++frame) {
    s.run("frames 1");
    bool text_seen = false;
    for (const draw_command& c : s.rt().last_frame().commands()) {
      if (c.what != draw_command::type::text || s.rt().last_frame().text_of(c) != "you have now 15 mana")
        continue;
      text_seen = true;
      EXPECT_EQ(c.alpha, 1);
      EXPECT_EQ(c.x, 740);
      EXPECT_EQ(c.y, 560);
      EXPECT_EQ(c.style.scale, 0.8);
      EXPECT_EQ(c.style.wrap_width, 700);
      EXPECT_EQ(c.style.line_spacing, 50);
    }
    ASSERT_TRUE(text_seen) << frame;
  }
  s.run("frames 1");
  EXPECT_FALSE(s.rt().exists<message>());
}

TEST(world_messages_test, a_toast_stays_where_it_was_made_while_the_dialog_follows_the_view) {
  testing::test_session s;
  s.run("frames 1");
  show_toast(s.rt(), "spr_level_up");
  s.run("key escape");
  s.run("camera 300 400\nframes 1");
  const message* m = s.rt().find<message>();
  EXPECT_EQ(m->x, 640);
  EXPECT_EQ(m->y, 360);
  const message_yes_no* d = s.rt().find<message_yes_no>();
  EXPECT_EQ(d->x, 940);
  EXPECT_EQ(d->y, 760);
}

TEST(world_messages_test, escape_asks_to_exit_and_yes_ends_the_game) {
  for (const char* key : {"escape", "back"}) {
    SCOPED_TRACE(key);
    testing::test_session s;
    s.run("frames 1");
    s.run(std::string("key ") + key);
    const message_yes_no* d = s.rt().find<message_yes_no>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->txt, exit_question);
    EXPECT_EQ(d->outcome, 0);
    s.run("key escape\nkey back");  // a key while the dialog is open does nothing
    EXPECT_EQ(s.rt().count<message_yes_no>(), 1);
    s.run("scene_tap 540 300");  // inside YES: x - 250 < px < x, y - 200 < py < y
    EXPECT_EQ(s.rt().find<message_yes_no>()->outcome, 1);
    EXPECT_FALSE(s.rt().ended());  // seen by the controller in the next frame
    s.run("frames 1");
    EXPECT_TRUE(s.rt().ended());
    EXPECT_NE(s.dump().find("\"ended\": true"), std::string::npos);
  }
}

TEST(world_messages_test, no_closes_the_dialog_and_the_next_key_opens_it_again) {
  testing::test_session s;
  s.run("frames 1\nkey escape\nscene_tap 740 300\nframes 2");
  EXPECT_FALSE(s.rt().exists<message_yes_no>());
  EXPECT_FALSE(s.rt().ended());
  EXPECT_NE(s.dump().find("\"dialog\": null"), std::string::npos);
  s.run("key back");
  EXPECT_TRUE(s.rt().exists<message_yes_no>());
}

TEST(world_messages_test, a_release_outside_the_two_answers_does_nothing) {
  const struct {
    double x, y;
  } misses[] = {{640, 300}, {540, 360}, {740, 360}, {540, 160}, {389, 300}, {891, 300}, {640, 500}};
  for (const auto& p : misses) {
    SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
    testing::test_session s;
    s.run("frames 1\nkey escape");
    s.run("scene_tap " + std::to_string(p.x) + " " + std::to_string(p.y) + "\nframes 2");
    ASSERT_TRUE(s.rt().exists<message_yes_no>());
    EXPECT_EQ(s.rt().find<message_yes_no>()->outcome, 0);
    EXPECT_FALSE(s.rt().ended());
  }
}

TEST(world_messages_test, a_yes_to_another_question_does_not_end_the_game) {
  testing::test_session s;
  s.run("frames 1");
  s.rt().create<message_yes_no>(0, 0).txt = "#are you sure# you want to exit";
  s.run("frames 1\nscene_tap 540 300\nframes 2");
  EXPECT_EQ(s.rt().find<message_yes_no>()->outcome, 1);
  EXPECT_FALSE(s.rt().ended());
}

TEST(world_messages_test, the_dump_lists_toasts_and_the_dialog) {
  testing::test_session s;
  s.run("frames 1");
  show_toast(s.rt(), "spr_level_required").lvl = 4;
  s.run("key escape");
  const std::string dump = s.dump();
  EXPECT_NE(dump.find("\"image\": \"spr_level_required\""), std::string::npos) << dump;
  EXPECT_NE(dump.find("\"lvl\": 4"), std::string::npos);
  EXPECT_NE(dump.find("\"outcome\": 0"), std::string::npos);
}

}  // namespace
}  // namespace kingdom
