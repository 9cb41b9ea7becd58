/*
 * Drives toasts and the yes/no question through scripted sessions: a test sends text commands to a
 * test_session, which steps the runtime, then reads the live entities, the last frame's draw
 * commands or the dump. An answer travels in two steps, since the tap first stores an outcome in
 * the dialog and a later frame ends the game from it, provided the text is the exit question.
 * Frames can destroy the entities under test, so pointers and references to them are fetched again
 * or replaced by an entity_ref once a frame may have removed them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "shell/control.hpp"
#include "shell/message.hpp"
#include "shell/message_yes_no.hpp"
#include "shell/reading_size.hpp"
#include "test_session.hpp"
#include "world/hero.hpp"

namespace kingdom {
namespace {

// Compared with the dialog's whole text; another test shows that a question lacking only the last
// word leaves the game running.
const char* const exit_question = "#are you sure# you want to exit game";

// The opacity at which `image` was drawn in the last frame, or -1 when it was not drawn.
double drawn_alpha(runtime& rt, image_id image) {
  // The search stops at the first match, so a picture drawn twice in a frame reports its first
  // drawing.
  for (const draw_command& c : rt.last_frame().commands())
    if (c.what == draw_command::type::image && c.image == image) return c.alpha;
  return -1;
}

TEST(world_messages_test, an_image_toast_fades_over_forty_nine_drawn_frames_and_goes) {
  testing::test_session s;
  s.run("frames 1");
  message& m = show_toast(s.rt(), "spr_no_money");
  // The picture and the ref are copied out now because m dangles once the toast is gone, while the
  // loop still needs the picture after the 49th frame, the one that removes it.
  const image_id picture = m.image.index;
  const entity_ref ref = m.ref();
  EXPECT_EQ(m.image_name, "spr_no_money");
  EXPECT_EQ(m.x, 640);
  EXPECT_EQ(m.y, 360);
  std::vector<double> alphas;
  for (int frame = 1; frame <= 49; ++frame) {
    // Checked before each step, so the toast must still be alive when every one of the 49 frames
    // begins.
    ASSERT_NE(s.rt().get(ref), nullptr) << frame;
    s.run("frames 1");
    alphas.push_back(drawn_alpha(s.rt(), picture));
  }
  // The 49th frame both draws the toast, at 0.274, and destroys it.
  EXPECT_EQ(s.rt().get(ref), nullptr);
  // The expected values fit a fade in two stages. Down to 0.8 each frame keeps 0.995 of the
  // opacity, and 0.995 to the 44th power is 0.802. Below 0.8 each frame keeps 0.7, so 0.798
  // becomes 0.559, then 0.391, then 0.274.
  EXPECT_EQ(alphas[0], 1);
  EXPECT_NEAR(alphas[44], 0.802, 0.001);  // the 45th frame is the last above 0.8
  EXPECT_NEAR(alphas[45], 0.798, 0.001);
  EXPECT_NEAR(alphas[46], 0.559, 0.001);
  EXPECT_NEAR(alphas[47], 0.391, 0.001);
  EXPECT_NEAR(alphas[48], 0.274, 0.001);
}

TEST(world_messages_test, a_text_toast_keeps_its_text_at_full_strength_on_a_band_across_the_view) {
  testing::test_session s;
  // The moved camera tells view coordinates from scene coordinates: the text is expected at 100 +
  // 640 = 740 and 200 + 360 = 560.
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
      EXPECT_DOUBLE_EQ(c.style.scale, reading_scale(font::font1, s.rt()));
      EXPECT_EQ(c.style.wrap_width, 700);
      EXPECT_EQ(c.style.line_spacing, 50);
    }
    // Without this a frame that never drew the text would pass, because the checks above run only
    // on a matching command.
    ASSERT_TRUE(text_seen) << frame;
  }
  // This is the 49th frame, so a text toast lives as long as an image toast.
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
  // The dialog is placed anew from the view, 300 + 640 and 400 + 360, while the toast keeps the
  // scene position it got with the view at 0, 0.
  EXPECT_EQ(d->x, 940);
  EXPECT_EQ(d->y, 760);
}

TEST(world_messages_test, escape_asks_to_exit_and_yes_ends_the_game) {
  for (const char* key : {"escape", "back"}) {
    SCOPED_TRACE(key);
    testing::test_session s;
    s.run("frames 1");
    s.run(std::string("key ") + key);
    // This pointer is good only until the next key, which closes the dialog; the later checks look
    // it up again.
    const message_yes_no* d = s.rt().find<message_yes_no>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->txt, exit_question);
    EXPECT_EQ(d->outcome, 0);
    s.run(std::string("key ") + key);  // on the question, Back answers NO
    EXPECT_EQ(s.rt().count<message_yes_no>(), 0);
    EXPECT_FALSE(s.rt().ended());
    s.run(std::string("key ") + key);
    ASSERT_TRUE(s.rt().exists<message_yes_no>()) << "asked again";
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
  // A closed dialog appears in the dump as null, not as a missing entry.
  EXPECT_NE(s.dump().find("\"dialog\": null"), std::string::npos);
  s.run("key back");
  EXPECT_TRUE(s.rt().exists<message_yes_no>());
}

TEST(world_messages_test, a_release_outside_the_two_answers_does_nothing) {
  // With the dialog at 640, 360 the bounds are strict. The points at x 640, y 360 and y 160 lie
  // exactly on an edge and count as misses, 389 and 891 lie one pixel beyond the outer edges at
  // 390 and 890, and 640, 500 is below both answers.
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

// The exit question takes the pointer: no drag or glide moves the map under it, no map tap goes through,
// and an answer takes only a press that came down on it (raw and scene agree with the view at 0, 0; YES
// lies at 390 < x < 640, NO at 640 < x < 890, both at 160 < y < 360).
TEST(world_messages_test, the_exit_question_answers_only_a_press_that_began_on_an_answer) {
  const struct {
    const char* road;
    const char* input;
    // After a YES the dialog is still there, so asked stays true even when the game ends; only a
    // NO removes it.
    bool asked, quits;
  } roads[] = {
      {"a drag under it", "press 1000 600\nframes 1\nmove 900 550\nframes 2\nrelease\nframes 5", true, false},
      {"a drag that ends on YES", "press 1000 600\nframes 1\nmove 540 300\nframes 2\nrelease\nframes 2", true,
       false},
      {"a press on NO let go on YES", "press 740 300\nframes 2\nmove 540 300\nframes 1\nrelease\nframes 2",
       true, false},
      {"a press on YES let go on NO", "press 540 300\nframes 2\nmove 740 300\nframes 1\nrelease\nframes 2",
       true, false},
      {"a finger's tap on YES", "press 540 300\nframes 3\nrelease\nframes 2", true, true},
      {"a quick tap on YES", "press 540 300\nrelease\nframes 2", true, true},
      {"a quick tap on NO", "press 740 300\nrelease\nframes 2", false, false},
      {"a tap on the hero", "frames 1", true, false},
  };
  for (const auto& road : roads) {
    SCOPED_TRACE(road.road);
    testing::test_session s(start_mode::continue_game);
    s.run("frames 1\ncamera 0 0\nkey escape");
    ASSERT_TRUE(s.rt().exists<message_yes_no>());
    // The hero's place is known only at run time, so this tap is built here and not in the table.
    // Wrapping the literal in std::string compares the characters rather than two pointers.
    if (road.road == std::string("a tap on the hero")) {
      const hero& h = *s.rt().find<hero>();
      s.run("scene_tap " + std::to_string(h.x) + " " + std::to_string(h.y));
      EXPECT_EQ(h.draw_info, 0) << "no overlay opens under the question";
    }
    s.run(road.input);
    EXPECT_EQ(s.rt().exists<message_yes_no>(), road.asked);
    EXPECT_EQ(s.rt().ended(), road.quits);
    EXPECT_EQ(s.rt().view().x, 0);
    EXPECT_EQ(s.rt().view().y, 0);
  }
  {
    SCOPED_TRACE("a glide running when the question comes");
    testing::test_session s(start_mode::continue_game);
    s.run("frames 1\ncamera 300 300\npress 700 400\nframes 1\nmove 640 400\nframes 1\nrelease\nframes 1");
    // Proves that the 60 px flick really left a glide running; otherwise the still view below
    // would show nothing.
    ASSERT_GT(s.rt().find<control>()->momentum, 10);
    s.run("key escape");
    // Read after the key has been handled, so only movement in the three frames that follow
    // counts.
    const double left = s.rt().view().x;
    s.run("frames 3");
    EXPECT_EQ(s.rt().view().x, left);
    EXPECT_EQ(s.rt().find<control>()->momentum, 0);
  }
  {
    SCOPED_TRACE("a finger already down on YES when the question comes");
    testing::test_session s(start_mode::continue_game);
    // The press comes down before the dialog exists, so its release over YES must not be taken as
    // an answer.
    s.run("frames 1\npress 540 300\nframes 1\nkey escape\nframes 2\nrelease\nframes 2");
    ASSERT_TRUE(s.rt().exists<message_yes_no>());
    EXPECT_EQ(s.rt().find<message_yes_no>()->outcome, 0);
    EXPECT_FALSE(s.rt().ended());
  }
}

TEST(world_messages_test, a_yes_to_another_question_does_not_end_the_game) {
  testing::test_session s;
  s.run("frames 1");
  // Made at 0, 0, where YES would lie off to the left of the tap; the tap hits only because the
  // dialog moves to the middle of the view.
  s.rt().create<message_yes_no>(0, 0).txt = "#are you sure# you want to exit";
  s.run("frames 1\nscene_tap 540 300\nframes 2");
  // The answer is stored as usual, and the dialog stays open with nobody acting on it.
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
