#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/draw_list.hpp"
#include "platform/runtime/entity.hpp"
#include "platform/runtime/input.hpp"
#include "platform/runtime/platform.hpp"
#include "platform/runtime/random.hpp"
#include "platform/runtime/route_planner.hpp"
#include "platform/runtime/view.hpp"

namespace kingdom {

// Every entity kind is a type with `static constexpr const char* kind_name`; it gets a small id the first
// time it is used.
class kind_registry {
 public:
  static kind_id add(const char* name);
  static const char* name(kind_id id);
  static int count();
};

template <class T>
kind_id kind_of() {
  static const kind_id id = kind_registry::add(T::kind_name);
  return id;
}

// The live entities of one kind, typed.
template <class T>
class kind_view {
 public:
  class iterator {
   public:
    explicit iterator(std::vector<entity*>::const_iterator at) : at_(at) {}
    T& operator*() const { return *static_cast<T*>(*at_); }
    T* operator->() const { return static_cast<T*>(*at_); }
    iterator& operator++() {
      ++at_;
      return *this;
    }
    bool operator!=(const iterator& o) const { return at_ != o.at_; }

   private:
    std::vector<entity*>::const_iterator at_;
  };
  explicit kind_view(const std::vector<entity*>& list) : list_(list) {}
  iterator begin() const { return iterator(list_.begin()); }
  iterator end() const { return iterator(list_.end()); }
  std::size_t size() const { return list_.size(); }
  bool empty() const { return list_.empty(); }

 private:
  const std::vector<entity*>& list_;
};

// What one walking step did: whether the walker moved, and the point it now heads for, the end of the
// straight leg of its route that it walks on (its own position once the route is walked).
struct step_result {
  bool moved = false;
  double aim_x = 0, aim_y = 0;
};

struct scene_def {
  std::string name;
  double width = 0, height = 0;
  std::function<void(runtime&)> start;  // creates the scene's first entities
};

// The entity runtime: kinds, callbacks, depth, the frame order and scenes, over a platform.
//
// A frame runs, for all entities in creation order: pointer handlers, then steps, then collisions, then
// animation, then drawing (by depth, larger first, so smaller lies in front). Every phase walks a snapshot,
// so entities may create and destroy freely inside callbacks; a destroyed entity is gone at once for every
// look-up and gets no further callbacks, and its memory lives on to the end of the frame. An entity takes
// pointer input from the frame after its creation; its step and drawing run in its first frame.
class runtime {
 public:
  explicit runtime(platform& p);
  ~runtime();
  runtime(const runtime&) = delete;
  runtime& operator=(const runtime&) = delete;

  // --- entities
  template <class T>
  T& create(double x, double y) {
    auto owned = std::make_unique<T>();
    T& e = *owned;
    adopt(std::move(owned), kind_of<T>(), x, y);
    e.on_create();
    return e;
  }

  template <class T>
  T* find() const {
    const auto& list = of_kind(kind_of<T>());
    return list.empty() ? nullptr : static_cast<T*>(list.front());
  }
  template <class T>
  bool exists() const {
    return !of_kind(kind_of<T>()).empty();
  }
  template <class T>
  int count() const {
    return static_cast<int>(of_kind(kind_of<T>()).size());
  }
  // The live entities of a kind in creation order. Do not create or destroy entities of the kind while
  // walking it; use for_each for that.
  template <class T>
  kind_view<T> all() const {
    return kind_view<T>(of_kind(kind_of<T>()));
  }
  template <class T, class F>
  void for_each(F&& f) {
    scratch s(*this);
    s.list = of_kind(kind_of<T>());
    for (entity* e : s.list)
      if (e->alive()) f(*static_cast<T*>(e));
  }

  template <class T>
  T* get(entity_ref r) const {
    entity* e = get(r);
    return e && e->kind() == kind_of<T>() ? static_cast<T*>(e) : nullptr;
  }
  entity* get(entity_ref r) const;
  template <class T>
  static bool is(const entity* e) {
    return e && e->kind() == kind_of<T>();
  }

  // Removes one entity, running its destruction callback within the call. Destroying the dead does nothing.
  void destroy(entity& e);
  template <class T>
  void destroy_all() {
    for_each<T>([this](T& e) { destroy(e); });
  }

  // --- the frame
  void run_frame(const input_state& in);
  std::uint64_t frame() const { return frame_; }

  // --- input, as seen in this frame
  const input_state& input() const { return input_; }
  double pointer_x() const { return pointer_x_; }  // scene coordinates
  double pointer_y() const { return pointer_y_; }
  // Whether the pointer is on `e` for its handlers: on its picture, or on the widened part of its touch box
  // where `e` takes the touch (touch_winner).
  bool pointer_over(const entity& e) const;
  // False when another entity in front of `e` takes the touch: a visible one drawn over it (a smaller
  // depth, or the same depth and made later) whose picture lies under the pointer, or a target in front
  // whose widened touch box does (touch_winner).
  bool front_most(const entity& e) const;

  // A finger's target is at least 44 density-independent pixels (44 CSS px, 7 mm) square: the touch box of
  // an entity that takes presses or releases on itself is its picture, widened about its centre to that
  // floor where it is smaller. Other entities touch with their picture alone.
  static constexpr double touch_floor_dp = 44;
  rect touch_box(const entity& e) const;
  // The same for the picture `picture` of `e`, already measured.
  rect touch_box_of(const entity& e, const rect& picture) const;
  // The entity that takes a touch at (px, py): the front-most visible one whose picture holds the point,
  // unless targets lying in front of it (a smaller depth) hold it in the widened part of their touch boxes;
  // then, of those and of that picture if it is a target's, the one whose centre is nearest. Null when
  // none holds it.
  const entity* touch_winner(double px, double py) const;
  // The entity that took the last press (0: none).
  entity_id press_winner() const { return press_winner_; }
  // Whether the press now held, or let go in this frame, came down inside `area` (scene coordinates at the
  // press) in a frame after `e` was made, while `e` takes pointer input.
  bool press_began_in(const entity& e, const rect& area) const;
  // Whether the press now held, or let go in this frame, has stayed within a finger's slop of where it came
  // down (8 density-independent pixels on the display): a press that slid further is a drag, not a tap.
  bool press_is_tap() const { return !press_slid_; }
  // A length of `dp` density-independent pixels on the display, in scene units of the present view.
  double scene_length_of_dp(double dp) const;
  // What Back closes: of the entities that close on Back now, the one drawn in front (the smallest depth;
  // at one depth the one made later), or null where none does.
  entity* closed_by_back() const;
  // While `e` lives, it alone takes pointer input: a dialog that answers a press lets nothing under it act
  // on that press, wherever the press falls. The last entity given the pointer keeps it.
  void give_pointer_to(const entity& e) { pointer_owner_ = e.ref(); }
  // Whether no other live entity holds the pointer away from `e`.
  bool pointer_free_for(const entity& e) const;
  template <class T>
  T* instance_at(double px, double py) const {
    for (entity* e : of_kind(kind_of<T>()))
      if (e->bounds().contains(px, py)) return static_cast<T*>(e);
    return nullptr;
  }
  template <class T>
  T* instance_in(const rect& area) const {
    for (entity* e : of_kind(kind_of<T>()))
      if (e->bounds().overlaps(area)) return static_cast<T*>(e);
    return nullptr;
  }

  // --- movement
  bool place_free(const entity& e, double nx, double ny) const;
  // One step of at most `speed` px along a planned route toward (tx, ty) around the solid entities, never
  // into one, and inside the scene. The route is planned again when the point, the walker's place, or the
  // solid entities (which, where, how large) have changed since the walker's last step. When no route
  // reaches the point, the walker goes to the reachable point nearest to it and stays there.
  step_result step_toward(entity& e, double tx, double ty, double speed);

  // --- view, display and time
  view_state& view() { return view_; }
  const view_state& view() const { return view_; }
  // The display changes only between frames, as the platform takes its events: a frame reads it once, as
  // it starts, and keeps the port's fit for the view last asked, which dozens of pictures and touch boxes
  // ask for in a frame. Between frames these read the platform itself.
  port_fit fit() const {
    if (!in_frame_)
      return port_fit::of(view_, platform_.display_w(), platform_.display_h(), platform_.safe_insets());
    if (!fit_known_ || view_.port_w != fit_port_w_ || view_.port_h != fit_port_h_) {
      fit_ = port_fit::of(view_, frame_display_.w, frame_display_.h, frame_display_.insets);
      fit_port_w_ = view_.port_w;
      fit_port_h_ = view_.port_h;
      fit_known_ = true;
    }
    return fit_;
  }
  double display_w() const { return in_frame_ ? frame_display_.w : platform_.display_w(); }
  double display_h() const { return in_frame_ ? frame_display_.h : platform_.display_h(); }
  double density() const { return in_frame_ ? frame_display_.density : platform_.density(); }
  display_insets safe_insets() const { return in_frame_ ? frame_display_.insets : platform_.safe_insets(); }
  int fps() const { return fps_; }
  void set_fps(int fps) { fps_ = fps; }
  std::int64_t now_ms() const { return platform_.now_ms(); }
  random_generator& random() { return random_; }
  // Seeds the generator from the clock, or from the fixed seed when one is set (replays).
  void randomize();
  void set_fixed_seed(std::uint64_t seed) {
    fixed_seed_ = seed;
    has_fixed_seed_ = true;
    random_.seed_with(seed);
  }

  // --- drawing and assets
  draw_list& draw() { return draw_; }
  const draw_list& last_frame() const { return draw_; }
  image_id image(std::string_view name) { return images_.find(name); }
  image_id lookup_image(std::string_view name) const { return images_.lookup(name); }
  const image_info& info(image_id id) const { return images_.info(id); }
  platform& host() { return platform_; }
  const platform& host() const { return platform_; }

  // --- scenes
  int add_scene(scene_def def);
  // Changes scene at the end of this frame, carrying persistent entities along.
  void goto_scene(int scene) { pending_scene_ = scene; }
  // Enters a scene at once; used to start the first one.
  void start_scene(int scene);
  int scene() const { return scene_; }
  const std::string& scene_name() const;
  double scene_w() const { return scene_w_; }
  double scene_h() const { return scene_h_; }
  void set_scene_size(double w, double h) {
    scene_w_ = w;
    scene_h_ = h;
  }

  // --- ending the game
  void end_game() { ended_ = true; }
  bool ended() const { return ended_; }

  // --- the player's settings and requests that outlive scenes
  // The speed the player chose for battles (1, 2 or 3 game frames a shown frame).
  int battle_speed() const { return battle_speed_; }
  void set_battle_speed(int speed) { battle_speed_ = speed; }
  // Whether the battles of this launch play the player's turns themselves (never kept across launches).
  bool auto_battle() const { return auto_battle_; }
  void set_auto_battle(bool on) { auto_battle_ = on; }
  // The player asked for a problem report; the session writes it after the frame.
  void request_problem_report() { report_requested_ = true; }
  bool take_problem_report_request() {
    const bool asked = report_requested_;
    report_requested_ = false;
    return asked;
  }

  // The last session's resume journal, when Continue can play it back, and a line on what could not be
  // restored; the continue button asks for the resume and the session carries it out after the frame.
  void offer_resume(bool offered, std::string note) {
    resume_offered_ = offered;
    resume_note_ = std::move(note);
  }
  bool resume_offered() const { return resume_offered_; }
  const std::string& resume_note() const { return resume_note_; }
  void request_resume() { resume_requested_ = true; }
  bool take_resume_request() {
    const bool asked = resume_requested_;
    resume_requested_ = false;
    return asked;
  }

  // Live entity counts by kind name, for dumps.
  template <class F>
  void each_kind_count(F&& f) const {
    for (kind_id k = 0; k < static_cast<kind_id>(by_kind_.size()); ++k)
      if (!by_kind_[static_cast<std::size_t>(k)].empty())
        f(kind_registry::name(k), static_cast<int>(by_kind_[static_cast<std::size_t>(k)].size()));
  }
  // Every live entity in creation order, read-only (tools and checks).
  template <class F>
  void each_entity(F&& f) const {
    for (const entity* e : order_) f(*e);
  }

 private:
  struct slot {
    std::unique_ptr<entity> owner;
    std::uint32_t generation = 0;
  };
  // Borrowed snapshot lists, reused so that steady frames allocate nothing.
  struct scratch {
    explicit scratch(runtime& rt) : rt(rt), list(rt.acquire()) {}
    ~scratch() { rt.release(); }
    runtime& rt;
    std::vector<entity*>& list;
  };

  // A walker's route and what it was planned for.
  struct walk {
    entity_ref walker;
    point target, left_at;  // the point walked to; where the last step left the walker
    rect reach;             // the walker's box relative to its position
    rect area;
    std::vector<entity_id> solid_ids;
    std::vector<rect> solid_boxes;
    std::vector<point> route;
    std::size_t next = 0;  // the waypoint walked to
  };

  void adopt(std::unique_ptr<entity> e, kind_id kind, double x, double y);
  walk& walk_of(const entity& e);
  void plan_walk(walk& w, const entity& e, point target, const rect& reach, const rect& area);
  // Whether `e` may stand at (nx, ny): it would overlap no solid box of this step that it does not overlap
  // already.
  bool may_stand(const entity& e, double nx, double ny) const;
  void unlink(entity& e);
  // Inline: the rules ask for a kind's entities many times a frame (find, exists).
  const std::vector<entity*>& of_kind(kind_id k) const {
    const auto at = static_cast<std::size_t>(k);
    return at < by_kind_.size() ? by_kind_[at] : no_entities_;
  }
  static const std::vector<entity*> no_entities_;  // of a kind none of which was ever made
  std::vector<entity*>& acquire();
  void release() { --scratch_depth_; }
  void change_scene(int scene);

  platform& platform_;
  // The platform's, looked up once: pictures' sizes are read many times a frame.
  image_registry& images_;
  std::vector<slot> slots_;
  std::vector<std::uint32_t> free_slots_;
  std::vector<entity*> order_;
  std::uint64_t order_changes_ = 0;  // entities made and destroyed: whether a copy of order_ still holds
  std::vector<std::vector<entity*>> by_kind_;
  std::vector<std::unique_ptr<entity>> graveyard_;
  std::vector<std::unique_ptr<std::vector<entity*>>> scratch_pool_;
  std::size_t scratch_depth_ = 0;
  std::uint64_t frame_ = 0;
  std::uint64_t sequence_ = 0;

  // The display as this frame read it, while a frame runs; the port's fit for the view last asked.
  struct display_facts {
    double w = 0, h = 0, density = 1;
    display_insets insets;
  };
  display_facts frame_display_;
  bool in_frame_ = false;
  mutable port_fit fit_;
  mutable double fit_port_w_ = 0, fit_port_h_ = 0;
  mutable bool fit_known_ = false;

  input_state input_;
  double pointer_x_ = 0, pointer_y_ = 0;
  double press_x_ = 0, press_y_ = 0;          // where the last press came down, in scene coordinates
  std::uint64_t press_frame_ = 0;             // the frame it came down in; 0 before any press
  double press_raw_x_ = 0, press_raw_y_ = 0;  // and where on the display
  bool press_slid_ = false;                   // whether it has since moved beyond the slop
  entity_ref pointer_owner_;                  // given the pointer by give_pointer_to, while it lives
  view_state view_;
  int fps_ = 30;
  random_generator random_;
  std::uint64_t fixed_seed_ = 0;
  bool has_fixed_seed_ = false;
  draw_list draw_;
  route_planner planner_;
  std::vector<walk> walks_;
  std::vector<entity_id> solid_ids_;  // this step's solid entities, to tell whether a route still holds
  std::vector<rect> solid_boxes_;

  std::vector<scene_def> scenes_;
  int scene_ = -1, pending_scene_ = -1;
  double scene_w_ = 0, scene_h_ = 0;
  bool ended_ = false;
  entity_id press_winner_ = 0;  // the entity that took the last press, by its touch box
  int battle_speed_ = 1;
  bool auto_battle_ = false;
  bool report_requested_ = false;
  bool resume_offered_ = false, resume_requested_ = false;
  std::string resume_note_;
};

}  // namespace kingdom
