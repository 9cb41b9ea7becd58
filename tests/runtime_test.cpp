#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.hpp"
#include "platform/runtime/runtime.hpp"
#include "test_session.hpp"

namespace kingdom {
namespace {

std::vector<std::string> journal;

// A kind that writes every callback it gets into the journal.
struct recorder : entity {
  static constexpr const char* kind_name = "recorder";
  std::string name;
  void on_step() override { journal.push_back(name + ":step"); }
  void on_draw() override { journal.push_back(name + ":draw"); }
  void on_press() override { journal.push_back(name + ":press"); }
  void on_release() override { journal.push_back(name + ":release"); }
  void on_hold() override { journal.push_back(name + ":hold"); }
  void on_hold_any() override { journal.push_back(name + ":hold_any"); }
  void on_release_any() override { journal.push_back(name + ":release_any"); }
  void on_collision(entity&) override { journal.push_back(name + ":collision"); }
  void on_destroy() override { journal.push_back(name + ":destroy"); }
};

// Its destruction makes another of its own kind, which a destroy of the kind must not chase for ever.
struct phoenix : entity {
  static constexpr const char* kind_name = "phoenix";
  void on_destroy() override { rt().create<phoenix>(x + 1, y); }
};

// Records whether it saw the pointer's press, both as a handler and in its own step.
struct spawned : entity {
  static constexpr const char* kind_name = "spawned";
  void on_step() override {
    journal.push_back(pointer_pressed() ? "spawned:press-seen" : "spawned:no-press");
  }
};

// Makes a `spawned` in its own press handler: the new one must not take that same press.
struct spawner : entity {
  static constexpr const char* kind_name = "spawner";
  void on_press() override { rt().create<spawned>(0, 0); }
};

struct killer : entity {
  static constexpr const char* kind_name = "killer";
  entity_ref victim;
  void on_step() override {
    if (entity* v = rt().get(victim)) rt().destroy(*v);
  }
};

// A panel that Back closes while `open` says so.
struct closable : entity {
  static constexpr const char* kind_name = "closable";
  bool open = true;
  bool closes_on_back() const override { return open; }
  void on_back() override { rt().destroy(*this); }
};

struct looper : entity {
  static constexpr const char* kind_name = "looper";
  int ends = 0;
  void on_animation_end() override { ++ends; }
};

// Writes down the port's fit and a finger's length as it sees them in its step, then, if told, shows the
// scene in another port: the entities stepping after it see the fit of that port.
struct fit_reader : entity {
  static constexpr const char* kind_name = "fit_reader";
  struct seen_fit {
    port_fit fit;
    double finger = 0;
  };
  std::vector<seen_fit>* seen = nullptr;
  double port_w = 0, port_h = 0;  // 0: the port stays
  void on_step() override {
    seen->push_back({rt().fit(), rt().scene_length_of_dp(runtime::touch_floor_dp)});
    if (port_w > 0) {
      rt().view().port_w = port_w;
      rt().view().port_h = port_h;
    }
  }
};

// Moves to `away` on its first collision, where it overlaps nothing more.
struct bumper : entity {
  static constexpr const char* kind_name = "bumper";
  double away = 500;
  void on_collision(entity& other) override {
    journal.push_back("bumped " + std::to_string(other.x));
    x = y = away;
  }
};

class runtime_test : public ::testing::Test {
 protected:
  runtime_test() : host_(1280, 720, KINGDOM_ASSETS, saves_.path()), rt_(host_) {
    journal.clear();
    host_.images().add({"box", 20, 20, 1, 0, 0});
    host_.images().add({"strip", 20, 20, 4, 10, 10});
    rt_.add_scene({"first", 1000, 1000, nullptr});
    rt_.add_scene({"second", 1000, 1000, nullptr});
    rt_.start_scene(0);
  }
  recorder& make(const std::string& name, double x, double y, int depth = 0) {
    auto& r = rt_.create<recorder>(x, y);
    r.name = name;
    r.depth = depth;
    r.image.index = host_.images().find("box");
    r.pointer_handlers = handles::press | handles::release | handles::hold;
    return r;
  }
  input_state press_at(double x, double y) {
    input_state in;
    in.raw_x = x;
    in.raw_y = y;
    in.pointer.pressed = in.pointer.held = true;
    return in;
  }
  void display_view() { rt_.view() = view_state{0, 0, 1280, 720, 1280, 720}; }

  testing::temp_folder saves_;
  headless_platform host_;
  runtime rt_;
};

TEST_F(runtime_test, phases_run_in_order_and_drawing_by_depth) {
  display_view();
  auto& a = make("a", 0, 0, 5);
  auto& b = make("b", 0, 0, -5);
  b.checks_collisions = true;
  rt_.run_frame(press_at(5, 5));  // created this frame's predecessors take no pointer input yet
  journal.clear();
  rt_.run_frame(press_at(5, 5));
  const std::vector<std::string> expected = {"a:press", "a:hold",      "b:press", "b:hold", "a:step",
                                             "b:step",  "b:collision", "a:draw",  "b:draw"};
  EXPECT_EQ(journal, expected);
  (void)a;
}

// Back closes what is drawn in front: the smallest depth, at one depth the one made later, whatever its
// kind and wherever it stands; an entity that does not close on Back now is passed over.
TEST_F(runtime_test, back_closes_the_front_most_entity_that_closes_on_back) {
  EXPECT_EQ(rt_.closed_by_back(), nullptr);
  make("not a screen", 0, 0, -100);
  EXPECT_EQ(rt_.closed_by_back(), nullptr) << "an entity says nothing of Back by default";
  auto add = [&](int depth, bool open) {
    closable& c = rt_.create<closable>(0, 0);
    c.depth = depth;
    c.open = open;
    return c.ref();
  };
  const entity_ref behind = add(-10, true), first_at_20 = add(-20, true), shut = add(-30, false),
                   second_at_20 = add(-20, true);
  const std::vector<entity_ref> order = {second_at_20, first_at_20, behind};
  for (const entity_ref want : order) {
    entity* got = rt_.closed_by_back();
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->id(), want.id);
    got->on_back();
  }
  EXPECT_EQ(rt_.closed_by_back(), nullptr);
  EXPECT_NE(rt_.get(shut), nullptr);
}

TEST_F(runtime_test, new_entity_takes_pointer_input_from_the_next_frame) {
  display_view();
  auto& s = rt_.create<spawner>(0, 0);
  s.image.index = host_.images().find("box");
  s.pointer_handlers = handles::press;
  rt_.run_frame({});
  journal.clear();
  rt_.run_frame(press_at(5, 5));
  EXPECT_EQ(journal, (std::vector<std::string>{"spawned:no-press"}));
  journal.clear();
  rt_.run_frame(press_at(5, 5));  // one more press: the first spawned sees it now, the second does not
  EXPECT_EQ(journal, (std::vector<std::string>{"spawned:press-seen", "spawned:no-press"}));
}

TEST_F(runtime_test, destroy_runs_callback_at_once_and_reference_goes_stale) {
  auto& a = make("a", 0, 0);
  const entity_ref ref = a.ref();
  rt_.destroy(a);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:destroy"}));
  EXPECT_EQ(rt_.get(ref), nullptr);
  EXPECT_FALSE(rt_.exists<recorder>());
  rt_.destroy(a);  // the dead are not destroyed twice
  EXPECT_EQ(journal.size(), 1u);
  // A newer entity in the same storage never answers to the old reference.
  auto& b = make("b", 0, 0);
  EXPECT_EQ(rt_.get(ref), nullptr);
  EXPECT_EQ(rt_.get(b.ref()), &b);
}

TEST_F(runtime_test, destroying_a_kind_whose_destruction_makes_another_ends) {
  rt_.create<phoenix>(0, 0);
  rt_.create<phoenix>(10, 0);
  rt_.destroy_all<phoenix>();
  EXPECT_EQ(rt_.count<phoenix>(), 2);  // the two reborn, not destroyed in turn
}

TEST_F(runtime_test, entity_destroyed_in_a_phase_gets_no_later_callbacks) {
  auto& k = rt_.create<killer>(0, 0);
  auto& victim = make("victim", 0, 0);
  k.victim = victim.ref();
  rt_.run_frame({});
  EXPECT_EQ(journal, (std::vector<std::string>{"victim:destroy"}));
}

TEST_F(runtime_test, scene_change_carries_only_persistent_entities_at_end_of_frame) {
  auto& stay = make("stay", 0, 0);
  stay.persistent = true;
  make("go", 0, 0);
  rt_.goto_scene(1);
  EXPECT_EQ(rt_.scene(), 0);
  rt_.run_frame({});
  EXPECT_EQ(rt_.scene(), 1);
  ASSERT_EQ(rt_.count<recorder>(), 1);
  EXPECT_EQ(rt_.find<recorder>()->name, "stay");
  // Left behind with the scene, not destroyed: no destruction callback ran.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "go:destroy"), 0);
}

TEST_F(runtime_test, front_most_check_sees_visible_entities_in_front_only) {
  display_view();
  auto& back = make("back", 0, 0, 0);
  back.image.xscale = back.image.yscale = 4;  // 80 x 80
  auto& front = make("front", 30, 30, -1);    // 20 x 20, its touch box 44 x 44 from (18, 18)
  rt_.run_frame(press_at(35, 35));
  EXPECT_FALSE(rt_.front_most(back));
  EXPECT_TRUE(rt_.front_most(front));
  front.visible = false;
  EXPECT_TRUE(rt_.front_most(back));
  rt_.run_frame(press_at(5, 5));  // outside the front one's touch box
  front.visible = true;
  EXPECT_TRUE(rt_.front_most(back));
}

// Targets of 20 x 20 on a display of density 1, where a finger's floor is 44 x 44: each touch box reaches
// 12 px beyond its picture.
TEST_F(runtime_test,
       a_small_target_takes_touches_beside_its_picture_where_no_other_picture_is_and_the_nearer_centre_wins) {
  display_view();
  auto& big = make("big", 0, 0, 5);
  big.image.xscale = big.image.yscale = 10;  // 200 x 200, behind: a backdrop that takes no touches
  big.pointer_handlers = 0;
  auto& small = make("small", 100, 100, -1);
  auto& left = make("left", 60, 100, -1);  // beside small: their touch boxes overlap from 88 to 92
  auto& same_depth = make("same", 150, 100, 5);
  struct touch {
    double x, y;
    const entity* winner;
  };
  for (const touch& t : {touch{110, 110, &small}, touch{93, 110, &small},    // on its picture; beside it
                         touch{90.5, 110, &small}, touch{89.5, 110, &left},  // the nearer centre
                         touch{140, 110, &big},                              // beyond the floor
                         touch{125, 110, &small},  // over the same-depth one's picture? no: small's box
                         touch{148, 110, &big},    // beside the one at big's own depth: big's picture
                         touch{155, 110, &same_depth}}) {
    SCOPED_TRACE(std::to_string(t.x));
    rt_.run_frame(press_at(t.x, t.y));
    EXPECT_EQ(rt_.touch_winner(t.x, t.y), t.winner);
    for (const recorder* r : {&big, &small, &left, &same_depth})
      EXPECT_EQ(rt_.front_most(*r) && rt_.pointer_over(*r), r == t.winner) << r->name;
  }
  // Only the one that takes the touch hears of it beside its picture.
  journal.clear();
  rt_.run_frame(press_at(91, 110));
  EXPECT_NE(std::find(journal.begin(), journal.end(), "small:press"), journal.end());
  EXPECT_EQ(std::find(journal.begin(), journal.end(), "left:press"), journal.end());

  // The floor is 44 density-independent pixels: at density 2, and in a 640 x 480 view drawn 1.5 times
  // larger, it is 58.7 scene units.
  host_.local_advert_service().set_density(2);
  rt_.view() = view_state{0, 0, 640, 480, 640, 480};
  EXPECT_NEAR(rt_.scene_length_of_dp(44), 44 * 2 / 1.5, 1e-9);
  const rect box = rt_.touch_box(small);
  EXPECT_NEAR(box.right - box.left, 44 * 2 / 1.5, 1e-9);
  EXPECT_NEAR((box.left + box.right) / 2, 110, 1e-9);
  EXPECT_EQ(rt_.touch_box(big).right - rt_.touch_box(big).left, 200) << "a large picture is its own box";

  // Behind the widened part lies another target's picture: the nearer centre wins, so a neighbour of its
  // size keeps its own picture, and a large target whose centre is far off loses the ring round the small
  // one.
  display_view();
  host_.local_advert_service().set_density(1);
  big.visible = false;
  auto& neighbour = make("neighbour", 124, 100, 5);  // 20 x 20, behind small, 14 px right of it
  EXPECT_EQ(rt_.touch_winner(125, 110), &neighbour);
  EXPECT_EQ(rt_.touch_winner(121, 110), &small);
  neighbour.visible = false;
  auto& wide = make("wide", 121, 60, 5);  // 200 x 100, its centre at (221, 110)
  wide.image.xscale = 10;
  wide.image.yscale = 5;
  EXPECT_EQ(rt_.touch_winner(125, 110), &small);
  EXPECT_EQ(rt_.touch_winner(135, 110), &wide);
}

TEST_F(runtime_test, at_one_depth_the_entity_made_later_is_drawn_on_top_and_takes_the_press) {
  display_view();
  auto& under = make("under", 0, 0, -3);
  auto& over = make("over", 10, 10, -3);
  rt_.run_frame(press_at(15, 15));
  EXPECT_FALSE(rt_.front_most(under));
  EXPECT_TRUE(rt_.front_most(over));
  std::vector<std::string> drawn;
  for (const std::string& line : journal)
    if (line.find(":draw") != std::string::npos) drawn.push_back(line);
  EXPECT_EQ(drawn, (std::vector<std::string>{"under:draw", "over:draw"}));
  rt_.run_frame(press_at(5, 5));  // only the one underneath lies there
  EXPECT_TRUE(rt_.front_most(under));
}

TEST_F(runtime_test, a_hidden_entity_takes_no_pointer_input_not_even_anywhere) {
  display_view();
  auto& hidden = make("hidden", 0, 0);
  hidden.pointer_handlers =
      handles::press | handles::hold | handles::release | handles::hold_any | handles::release_any;
  hidden.visible = false;
  rt_.run_frame({});
  journal.clear();
  input_state tap = press_at(5, 5);
  tap.pointer.held = false;
  tap.pointer.released = true;  // a quick tap: down and up in one frame
  auto pointer_calls = [] {
    std::vector<std::string> calls;
    for (const std::string& line : journal)
      if (line.find(":step") == std::string::npos && line.find(":draw") == std::string::npos)
        calls.push_back(line);
    return calls;
  };
  rt_.run_frame(press_at(5, 5));
  rt_.run_frame(tap);
  EXPECT_EQ(pointer_calls(), (std::vector<std::string>{}));
  EXPECT_FALSE(hidden.pointer_released());
  hidden.visible = true;
  rt_.run_frame(press_at(5, 5));
  EXPECT_EQ(pointer_calls(), (std::vector<std::string>{"hidden:press", "hidden:hold", "hidden:hold_any"}));
  journal.clear();
  rt_.run_frame(tap);  // shown, a quick tap is held for its one frame
  EXPECT_EQ(pointer_calls(), (std::vector<std::string>{"hidden:press", "hidden:hold", "hidden:release",
                                                       "hidden:hold_any", "hidden:release_any"}));
}

TEST_F(runtime_test, a_press_begins_on_an_entity_only_when_it_comes_down_there_after_it_was_made) {
  display_view();
  auto& button = make("button", 100, 100);
  rt_.run_frame({});
  input_state held = press_at(105, 105);
  held.pointer.pressed = false;
  input_state released = held;
  released.pointer.held = false;
  released.pointer.released = true;
  const struct {
    const char* road;
    std::vector<input_state> frames;  // the last one is checked
    bool began_here;
  } cases[] = {
      {"pressed on it and held", {press_at(105, 105), held}, true},
      {"pressed on it and let go", {press_at(105, 105), held, released}, true},
      {"a quick tap on it",
       {[&] {
         input_state t = press_at(105, 105);
         t.pointer.held = false;
         t.pointer.released = true;
         return t;
       }()},
       true},
      {"pressed elsewhere and slid on", {press_at(5, 5), held}, false},
      {"no press at all", {input_state{}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.road);
    rt_.run_frame({});
    for (const input_state& in : c.frames) rt_.run_frame(in);
    EXPECT_EQ(button.press_began_here(), c.began_here);
  }
  // A finger already down when the entity appears under it does not count, in any later frame.
  rt_.run_frame(press_at(205, 205));
  auto& late = make("late", 200, 200);
  input_state still = press_at(205, 205);
  still.pointer.pressed = false;
  rt_.run_frame(still);
  EXPECT_FALSE(late.press_began_here());
  rt_.run_frame(still);
  EXPECT_FALSE(late.press_began_here());
}

TEST_F(runtime_test, obstacle_step_moves_at_most_five_and_turns_aside_from_solids) {
  auto& walker = make("walker", 0, 100);
  auto& wall = make("wall", 30, 100);
  wall.solid = true;
  rt_.step_toward(walker, 100, 110, 5);
  EXPECT_LE(std::hypot(walker.x - 0, walker.y - 100), 5.0 + 1e-9);
  EXPECT_GT(walker.x, 0);
  // Walking straight into the wall is refused; the step turns aside instead.
  walker.x = 9;
  walker.y = 100;
  rt_.step_toward(walker, 100, 105, 5);
  EXPECT_TRUE(rt_.place_free(walker, walker.x, walker.y));
  EXPECT_FALSE(walker.bounds().overlaps(wall.bounds()));
  // Close enough, it lands on the point itself.
  walker.x = 200;
  walker.y = 200;
  rt_.step_toward(walker, 203, 204, 5);
  EXPECT_DOUBLE_EQ(walker.x, 203);
  EXPECT_DOUBLE_EQ(walker.y, 204);
}

TEST_F(runtime_test, mirrored_bounds_and_animation_end) {
  auto& l = rt_.create<looper>(100, 100);
  l.image.index = host_.images().find("strip");
  l.image.speed = 0.5;
  l.image.xscale = -2;
  const rect b = l.bounds();
  EXPECT_DOUBLE_EQ(b.left, 80);
  EXPECT_DOUBLE_EQ(b.right, 120);
  for (int i = 0; i < 8; ++i) rt_.run_frame({});
  EXPECT_EQ(l.ends, 1);  // four frames at half speed: one lap
  EXPECT_DOUBLE_EQ(l.image.frame, 0);
}

TEST_F(runtime_test, pointer_maps_through_the_letterboxed_battle_port) {
  rt_.view() = view_state{100, 50, 640, 480, 640, 480};
  const port_fit f = rt_.fit();
  EXPECT_DOUBLE_EQ(f.scale, 1.5);
  EXPECT_DOUBLE_EQ(f.offset_x, 160);
  input_state in;
  in.raw_x = 160 + 1.5 * 320;
  in.raw_y = 1.5 * 240;
  rt_.run_frame(in);
  EXPECT_DOUBLE_EQ(rt_.pointer_x(), 100 + 320);
  EXPECT_DOUBLE_EQ(rt_.pointer_y(), 50 + 240);
  EXPECT_DOUBLE_EQ(f.raw_x(rt_.view(), 420), in.raw_x);
}

// A frame reads the display once, but what it sees is what the sums give for the port each entity asks in:
// the 640 x 480 port, then the display's own, within one frame; and insets changed between frames are
// seen at once, before the next frame and in it.
TEST_F(runtime_test, the_port_fit_follows_the_view_in_a_frame_and_the_display_between_frames) {
  const display_insets notch{47, 0, 47, 21};
  host_.set_safe_insets(notch);
  rt_.view() = view_state{0, 0, 640, 480, 640, 480};
  std::vector<fit_reader::seen_fit> seen;
  auto& first = rt_.create<fit_reader>(0, 0);
  first.seen = &seen;
  first.port_w = 1280;
  first.port_h = 720;
  rt_.create<fit_reader>(0, 0).seen = &seen;
  auto expect_fit = [this](const fit_reader::seen_fit& got, const view_state& v, const display_insets& in,
                           const char* when) {
    const port_fit want = port_fit::of(v, 1280, 720, in);
    EXPECT_EQ(got.fit.scale, want.scale) << when;
    EXPECT_EQ(got.fit.offset_x, want.offset_x) << when;
    EXPECT_EQ(got.fit.offset_y, want.offset_y) << when;
    EXPECT_EQ(got.finger, runtime::touch_floor_dp * host_.density() / want.scale * v.w / v.port_w) << when;
  };
  const view_state small{0, 0, 640, 480, 640, 480}, whole{0, 0, 640, 480, 1280, 720};
  rt_.run_frame({});
  ASSERT_EQ(seen.size(), 2u);
  expect_fit(seen[0], small, notch, "the 640 x 480 port, clear of the notch");
  expect_fit(seen[1], whole, notch, "the port the first reader chose, in the same frame");
  EXPECT_NE(seen[0].fit.scale, seen[1].fit.scale);

  host_.set_safe_insets({});
  rt_.view() = small;
  first.port_w = 0;
  const port_fit between = rt_.fit();
  EXPECT_EQ(between.offset_x, port_fit::of(small, 1280, 720, {}).offset_x) << "between frames";
  seen.clear();
  rt_.run_frame({});
  ASSERT_EQ(seen.size(), 2u);
  expect_fit(seen[0], small, {}, "the next frame, without the notch");
  expect_fit(seen[1], small, {}, "the next frame, without the notch");
}

// An entity that collides is measured again after each collision: moved away by the first, it meets none
// of the others it stood on.
TEST_F(runtime_test, a_collision_that_moves_the_entity_ends_its_other_overlaps) {
  auto& b = rt_.create<bumper>(0, 0);
  b.image.index = host_.images().find("box");
  b.checks_collisions = true;
  for (double x : {5.0, 10.0}) rt_.create<looper>(x, 0).image.index = host_.images().find("box");
  rt_.create<looper>(505, 500).image.index = host_.images().find("box");
  rt_.run_frame({});
  const std::vector<std::string> first = {"bumped 5.000000", "bumped 505.000000"};
  EXPECT_EQ(journal, first) << "the one beside it, then, moved, the one where it landed";
}

TEST(random_test, draws_stay_in_range_and_replay_from_the_seed) {
  random_generator a(42), b(42);
  bool seen_low = false, seen_high = false;
  for (int i = 0; i < 2000; ++i) {
    const long long v = a.between(8, 10);
    ASSERT_EQ(v, b.between(8, 10));
    ASSERT_GE(v, 8);
    ASSERT_LE(v, 10);
    seen_low |= v == 8;
    seen_high |= v == 10;
  }
  EXPECT_TRUE(seen_low && seen_high);
  EXPECT_EQ(a.up_to(0), 0);
}

}  // namespace
}  // namespace kingdom
