/*
 * Holds the entities of a running game and drives them: run_frame maps the pointer into the scene,
 * then runs pointer handlers, steps, collisions, animation and drawing in that order, and last a
 * pending scene change. slots_ owns the entities while order_ and by_kind_ point at the same ones,
 * so adopt and unlink must keep the three in step. An unlinked entity waits in graveyard_ until
 * the frame ends, so pointers taken during a frame stay good through it. The rest answers what
 * handlers ask: who wins a touch, what place is free, and how to walk round solid entities.
 */
#include "platform/runtime/runtime.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace kingdom {

namespace {
// Built on the first call, so a kind registered while globals are still being initialised finds
// the list ready.
std::vector<const char*>& kind_names() {
  static std::vector<const char*> names;
  return names;
}
}  // namespace

const std::vector<entity*> runtime::no_entities_;

// The id is the name's place in the list, so the same name added twice gets two ids. The pointer
// is kept, not the characters: the name must outlive the registry's use.
kind_id kind_registry::add(const char* name) {
  kind_names().push_back(name);
  return static_cast<kind_id>(kind_names().size() - 1);
}
const char* kind_registry::name(kind_id id) {
  return kind_names()[static_cast<std::size_t>(id)];
}
int kind_registry::count() {
  return static_cast<int>(kind_names().size());
}

rect entity::bounds() const {
  // Without an image the box has no size: it contains no point, yet still overlaps a box that lies
  // strictly around it.
  if (image.index == no_image) return {x, y, x, y};
  const image_info& info = rt().info(image.index);
  // A negative scale mirrors the picture and swaps its edges, so min and max put them in order: x
  // 100, origin 32, width 64 and scale -1 give x1 = 132 and x2 = 68. The angle plays no part.
  const double x1 = x - info.origin_x * image.xscale, x2 = x + (info.width - info.origin_x) * image.xscale;
  const double y1 = y - info.origin_y * image.yscale, y2 = y + (info.height - info.origin_y) * image.yscale;
  return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

void entity::draw_self() const {
  if (image.index == no_image) return;
  rt().draw().image(image.index, static_cast<int>(std::floor(image.frame)), x, y, image.xscale, image.yscale,
                    image.angle, image.blend, image.alpha);
}

// An entity made in this frame waits for the next, so the press that makes a button does not press
// it as well.
bool entity::takes_input() const {
  return visible && created_frame_ < rt().frame() && rt().pointer_free_for(*this);
}
bool entity::pointer_pressed() const {
  return takes_input() && rt().input().pointer.pressed;
}
bool entity::pointer_held() const {
  return takes_input() && rt().input().pointer.held;
}
bool entity::pointer_released() const {
  return takes_input() && rt().input().pointer.released;
}
bool entity::press_began_here() const {
  // A press in the widened part of the touch box counts only where this entity took it.
  return rt().press_began_in(*this, bounds()) ||
         (rt().press_winner() == id_ && rt().press_began_in(*this, rt().touch_box(*this)));
}

runtime::runtime(platform& p) : platform_(p), images_(p.images()) {}

runtime::~runtime() {
  // Entities are torn down without their destruction callbacks: the game is over, not the world.
  order_.clear();
  for (auto& list : by_kind_) list.clear();
  slots_.clear();
  graveyard_.clear();
}

// Takes ownership and enters the entity in its slot, in order_ and in its kind's list. Appending
// keeps order_ sorted by sequence_, the order of making.
void runtime::adopt(std::unique_ptr<entity> owned, kind_id kind, double x, double y) {
  entity& e = *owned;
  e.runtime_ = this;
  e.kind_ = kind;
  e.x = e.xprevious = x;
  e.y = e.yprevious = y;
  e.created_frame_ = frame_;
  e.sequence_ = ++sequence_;
  std::uint32_t index;
  if (!free_slots_.empty()) {
    index = free_slots_.back();
    free_slots_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  slot& s = slots_[index];
  // A slot is used again under a new generation, so a ref to its earlier tenant no longer matches:
  // slot 5 in generation 3 has the id (3 << 32) | 5, and get refuses a ref that says generation 2.
  ++s.generation;
  s.owner = std::move(owned);
  e.id_ = (static_cast<entity_id>(s.generation) << 32) | index;
  order_.push_back(&e);
  // Tells run_frame that its copy of order_ is out of date; whatever changes order_ while a frame
  // runs must count here.
  ++order_changes_;
  if (by_kind_.size() <= static_cast<std::size_t>(kind)) by_kind_.resize(static_cast<std::size_t>(kind) + 1);
  by_kind_[static_cast<std::size_t>(kind)].push_back(&e);
}

entity* runtime::get(entity_ref r) const {
  if (!r) return nullptr;
  const auto index = static_cast<std::uint32_t>(r.id & 0xffffffffu);
  if (index >= slots_.size()) return nullptr;
  const slot& s = slots_[index];
  if (!s.owner || s.owner->id_ != r.id) return nullptr;
  return s.owner.get();
}

// The entity must still be linked, as erasing at end() is undefined; destroy checks alive_ for
// that. The object itself moves to the graveyard, so its slot can be filled at once while callers
// up the stack still use the old entity.
void runtime::unlink(entity& e) {
  e.alive_ = false;
  order_.erase(std::find(order_.begin(), order_.end(), &e));
  ++order_changes_;
  auto& list = by_kind_[static_cast<std::size_t>(e.kind_)];
  list.erase(std::find(list.begin(), list.end(), &e));
  const auto index = static_cast<std::uint32_t>(e.id_ & 0xffffffffu);
  graveyard_.push_back(std::move(slots_[index].owner));
  free_slots_.push_back(index);
}

void runtime::destroy(entity& e) {
  if (!e.alive_) return;
  // Unlinked before the callback: there, its own ref already gives null, and destroying it again
  // returns at once instead of recursing.
  unlink(e);
  e.on_destroy();
}

// Lists are handed out as a stack and keep their capacity for the next use. Each sits behind its
// own unique_ptr, so a nested call that grows the pool does not move a list already in use.
std::vector<entity*>& runtime::acquire() {
  if (scratch_depth_ == scratch_pool_.size())
    scratch_pool_.push_back(std::make_unique<std::vector<entity*>>());
  auto& list = *scratch_pool_[scratch_depth_++];
  list.clear();
  return list;
}

namespace {
// Drawing order: the smaller depth in front, and at one depth the one made later, drawn on top.
bool drawn_over(const entity& a, const entity& b, std::uint64_t a_sequence, std::uint64_t b_sequence) {
  return a.depth < b.depth || (a.depth == b.depth && a_sequence > b_sequence);
}
// Only handlers that need the pointer over the entity make it a target; hold_any and release_any
// act wherever the pointer is.
bool is_target(const entity& e) {
  return (e.pointer_handlers & (handles::press | handles::release | handles::hold)) != 0;
}
}  // namespace

rect runtime::touch_box(const entity& e) const {
  return touch_box_of(e, e.bounds());
}

// Widens a target's picture about its centre, each axis by itself, to at least the touch floor:
// with a floor of 48, a 20 x 60 picture gives a 48 x 60 box. Other entities, and inverted boxes,
// come back unchanged.
rect runtime::touch_box_of(const entity& e, const rect& picture) const {
  if (!is_target(e) || picture.right < picture.left || picture.bottom < picture.top) return picture;
  const double floor = scene_length_of_dp(touch_floor_dp);
  const double half_w = std::max(picture.right - picture.left, floor) / 2;
  const double half_h = std::max(picture.bottom - picture.top, floor) / 2;
  const double cx = (picture.left + picture.right) / 2, cy = (picture.top + picture.bottom) / 2;
  return {cx - half_w, cy - half_h, cx + half_w, cy + half_h};
}

// Who gets a touch at a point, in two passes: first the front-most visible picture under it,
// target or not, then the target whose widened box covers it with the nearest centre. Null when
// neither finds one.
const entity* runtime::touch_winner(double px, double py) const {
  const entity* picture = nullptr;
  for (const entity* e : order_)
    if (e->visible && e->bounds().contains(px, py) &&
        (!picture || drawn_over(*e, *picture, e->sequence_, picture->sequence_)))
      picture = e;
  const entity* widened = nullptr;
  double nearest = 0;
  for (const entity* e : order_) {
    if (!e->visible || !is_target(*e) || e->bounds().contains(px, py)) continue;
    // The widened part reaches only over what lies behind its entity: at equal depth the picture
    // keeps the touch.
    if (picture && e->depth >= picture->depth) continue;
    const rect box = touch_box(*e);
    if (!box.contains(px, py)) continue;
    const double d = std::hypot((box.left + box.right) / 2 - px, (box.top + box.bottom) / 2 - py);
    if (!widened || d < nearest ||
        (d == nearest && drawn_over(*e, *widened, e->sequence_, widened->sequence_))) {
      widened = e;
      nearest = d;
    }
  }
  // A target whose own picture lies under the touch keeps it against a widened box whose centre is
  // farther: a small target beside a party takes only its side of the gap.
  if (widened && picture && is_target(*picture)) {
    // With the picture's centre 10 away and the widened box's 14, the picture wins; at equal
    // distance the widened box does.
    const rect own = picture->bounds();
    if (std::hypot((own.left + own.right) / 2 - px, (own.top + own.bottom) / 2 - py) < nearest)
      return picture;
  }
  return widened ? widened : picture;
}

// On its own picture an entity is hit even when another lies over it, so overlapping entities can
// all get one press; front_most is the separate question. In the widened part only the touch's
// winner is hit.
bool runtime::pointer_over(const entity& e) const {
  // Asked of every entity with a handler in a frame with a press: the picture is measured once.
  const rect picture = e.bounds();
  if (picture.contains(pointer_x_, pointer_y_)) return true;
  return is_target(e) && touch_box_of(e, picture).contains(pointer_x_, pointer_y_) &&
         touch_winner(pointer_x_, pointer_y_) == &e;
}

// Also true when nothing is under the pointer, or when the winner is drawn behind this entity.
bool runtime::front_most(const entity& e) const {
  const entity* w = touch_winner(pointer_x_, pointer_y_);
  return !w || w == &e || !drawn_over(*w, e, w->sequence_, e.sequence_);
}

// The front-most entity that closes on back, by the same order as drawn_over; a hidden one can be
// chosen too.
entity* runtime::closed_by_back() const {
  entity* front = nullptr;
  for (entity* e : order_) {
    if (!e->alive() || !e->closes_on_back()) continue;
    if (!front || e->depth < front->depth || (e->depth == front->depth && e->sequence_ > front->sequence_))
      front = e;
  }
  return front;
}

// The owner is looked up by ref, so one that has been destroyed gives null and no longer holds the
// pointer.
bool runtime::pointer_free_for(const entity& e) const {
  const entity* owner = get(pointer_owner_);
  return !owner || owner == &e;
}

// The entity must be older than the press, so one that appears under a finger already down does
// not claim it. The release frame still counts, as the press place is kept until the next press.
bool runtime::press_began_in(const entity& e, const rect& area) const {
  const button_state& p = input_.pointer;
  return e.takes_input() && (p.held || p.released) && press_frame_ > e.created_frame_ &&
         area.contains(press_x_, press_y_);
}

// From dp to display pixels, to port units, to scene units: 48 dp at density 2 is 96, a scale of 3
// makes it 32, and a view half as wide as its port 16.
double runtime::scene_length_of_dp(double dp) const {
  const port_fit f = fit();
  return dp * density() / f.scale * view_.w / view_.port_w;
}

// Stricter than may_stand: a solid entity that already overlaps this one blocks it too, even on a
// way out.
bool runtime::place_free(const entity& e, double nx, double ny) const {
  rect box = e.bounds();
  const double dx = nx - e.x, dy = ny - e.y;
  box = {box.left + dx, box.top + dy, box.right + dx, box.bottom + dy};
  for (const entity* other : order_)
    if (other != &e && other->solid && other->bounds().overlaps(box)) return false;
  return true;
}

// Reads solid_boxes_ as step_toward has just filled it, so it is only right within that call. A
// box already overlapped does not count, which lets a walker leave a solid it stands in.
bool runtime::may_stand(const entity& e, double nx, double ny) const {
  const rect now = e.bounds();
  const double dx = nx - e.x, dy = ny - e.y;
  const rect then{now.left + dx, now.top + dy, now.right + dx, now.bottom + dy};
  for (const rect& box : solid_boxes_)
    if (box.overlaps(then) && !box.overlaps(now)) return false;
  return true;
}

// The scan runs to the end before it settles for a spare, as the walker's own entry may come after
// one. Entries of walkers that are gone are used again, so the list grows only when none is spare.
runtime::walk& runtime::walk_of(const entity& e) {
  walk* spare = nullptr;
  for (walk& w : walks_) {
    if (w.walker == e.ref()) return w;
    if (!spare && !get(w.walker)) spare = &w;
  }
  if (!spare) spare = &walks_.emplace_back();
  spare->walker = e.ref();
  spare->route.clear();
  spare->next = 0;
  spare->target = {std::nan(""), std::nan("")};  // matches no point: the first step plans
  return *spare;
}

// Keeps, beside the route, everything it was planned from. step_toward compares these to decide
// whether the route still holds, so a new input to the planner must be stored and compared as
// well.
void runtime::plan_walk(walk& w, const entity& e, point target, const rect& reach, const rect& area) {
  w.target = target;
  w.left_at = {e.x, e.y};
  w.reach = reach;
  w.area = area;
  w.solid_ids = solid_ids_;
  w.solid_boxes = solid_boxes_;
  planner_.plan(solid_boxes_, reach, area, {e.x, e.y}, target, w.route);
  w.next = 0;
}

namespace {
bool same(const rect& a, const rect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
// The walker's box relative to its position, which rounding shifts a little from place to place.
bool near_same(const rect& a, const rect& b) {
  // An exact comparison could fail merely because the walker moved, and plan again for nothing.
  constexpr double within = 1e-6;
  return std::abs(a.left - b.left) < within && std::abs(a.top - b.top) < within &&
         std::abs(a.right - b.right) < within && std::abs(a.bottom - b.bottom) < within;
}
bool same(const std::vector<rect>& a, const std::vector<rect>& b) {
  // Lists of different length differ, and so do equal boxes in another order.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const rect& x, const rect& y) { return same(x, y); });
}
}  // namespace

// Moves the walker up to `speed` along a route kept between calls, planning only when something it
// rests on has changed. The result says whether it moved and which point it heads for next, its
// own place once the route is done.
step_result runtime::step_toward(entity& e, double tx, double ty, double speed) {
  const point target{tx, ty};
  const rect box = e.bounds();
  const rect reach{box.left - e.x, box.top - e.y, box.right - e.x, box.bottom - e.y};
  // A scene without a size gives an empty rect, so the walk has no bounds.
  const rect area = scene_w_ > 0 && scene_h_ > 0 ? rect{0, 0, scene_w_, scene_h_} : rect{};
  solid_ids_.clear();
  solid_boxes_.clear();
  for (const entity* other : order_) {
    if (other == &e || !other->solid) continue;
    solid_ids_.push_back(other->id_);
    solid_boxes_.push_back(other->bounds());
  }

  walk& w = walk_of(e);
  bool fresh = false;
  // left_at catches a walker that something else has moved since its last step; the ids and boxes
  // catch a solid made, destroyed, moved or resized.
  if (w.target != target || w.left_at != point{e.x, e.y} || !near_same(w.reach, reach) ||
      !same(w.area, area) || w.solid_ids != solid_ids_ || !same(w.solid_boxes, solid_boxes_)) {
    plan_walk(w, e, target, reach, area);
    fresh = true;
  }
  // Runs at most twice: a step refused on a kept route plans again, one refused on a fresh route
  // leaves the walker where it is.
  for (;;) {
    // Along the route by at most `speed`, turning its corners within the step.
    point at{e.x, e.y};
    std::size_t next = w.next;
    double budget = speed;
    // With speed 5 and a corner 3 away, the walker reaches the corner and spends the other 2 on
    // the next leg.
    while (budget > 0 && next < w.route.size()) {
      const point to = w.route[next];
      const double d = std::hypot(to.x - at.x, to.y - at.y);
      if (d <= budget) {
        at = to;
        budget -= d;
        ++next;
      } else {
        // d is greater than a budget above 0 here, so the division cannot be by zero.
        at = {at.x + (to.x - at.x) * budget / d, at.y + (to.y - at.y) * budget / d};
        budget = 0;
      }
    }
    // Place and progress are written only once the new place is accepted; a refused step leaves
    // both as they were for the next plan.
    if (may_stand(e, at.x, at.y)) {
      const bool moved = at != point{e.x, e.y};
      e.x = at.x;
      e.y = at.y;
      // Exactly the place just given to the entity, so the next step's exact comparison holds.
      w.left_at = at;
      w.next = next;
      const point aim = next < w.route.size() ? w.route[next] : at;
      return {moved, aim.x, aim.y};
    }
    // A route planned around a box the walker has since left may lead back into it: plan once more.
    if (fresh) return {false, e.x, e.y};
    plan_walk(w, e, target, reach, area);
    fresh = true;
  }
}

void runtime::randomize() {
  // With a fixed seed every call starts the same sequence again.
  random_.seed_with(has_fixed_seed_ ? fixed_seed_ : platform_.entropy());
}

int runtime::add_scene(scene_def def) {
  scenes_.push_back(std::move(def));
  return static_cast<int>(scenes_.size() - 1);
}

const std::string& runtime::scene_name() const {
  static const std::string none;
  return scene_ >= 0 ? scenes_[static_cast<std::size_t>(scene_)].name : none;
}

void runtime::start_scene(int scene) {
  change_scene(scene);
}

void runtime::change_scene(int scene) {
  // Entities that stay behind leave with the scene, without their destruction callbacks.
  {
    scratch s(*this);
    // unlink erases from order_, so the loop needs a copy. Persistent entities stay and keep their
    // ids.
    s.list = order_;
    for (entity* e : s.list)
      if (!e->persistent) unlink(*e);
  }
  scene_ = scene;
  const scene_def& def = scenes_[static_cast<std::size_t>(scene)];
  // Set before start runs, so what it makes can already ask for the new scene's size.
  scene_w_ = def.width;
  scene_h_ = def.height;
  if (def.start) def.start(*this);
}

void runtime::run_frame(const input_state& in) {
  // Counted up first: an entity made between frames is then older than this frame and takes input
  // in it, while one made during the frame waits.
  ++frame_;
  input_ = in;
  // The display is measured once for the whole frame, and the kept fit is dropped before fit() is
  // asked, as the pointer is mapped with it.
  frame_display_ = {platform_.display_w(), platform_.display_h(), platform_.density(),
                    platform_.safe_insets()};
  fit_known_ = false;
  in_frame_ = true;
  const port_fit f = fit();
  pointer_x_ = f.scene_x(view_, in.raw_x);
  pointer_y_ = f.scene_y(view_, in.raw_y);
  if (in.pointer.pressed) {
    press_x_ = pointer_x_;
    press_y_ = pointer_y_;
    press_frame_ = frame_;
    // The raw place is kept as well, because a view that moves under a still finger changes the
    // scene place and would look like a drag.
    press_raw_x_ = in.raw_x;
    press_raw_y_ = in.raw_y;
    press_slid_ = false;
    const entity* w = touch_winner(pointer_x_, pointer_y_);
    press_winner_ = w ? w->id_ : 0;
  } else if (in.pointer.held || in.pointer.released) {
    constexpr double slop_dp = 8;
    // At density 3 the finger may stray 24 display pixels before the press counts as a drag.
    const double slop = slop_dp * density();
    // Once beyond the slop the press stays a drag, even if the finger comes back.
    if (std::hypot(in.raw_x - press_raw_x_, in.raw_y - press_raw_y_) > slop) press_slid_ = true;
  }

  // Each phase walks the entities as they stood when it began, as handlers make and destroy them; the copy
  // is taken again only when one was made or destroyed since.
  scratch s(*this);
  auto& list = s.list;
  std::uint64_t copied_at = order_changes_;
  list = order_;
  // What a phase makes joins in from the next phase. What it destroys is still in the copy being
  // walked, hence the alive_ checks in the loops below.
  auto as_they_stand = [&] {
    if (copied_at == order_changes_) return;
    list = order_;
    copied_at = order_changes_;
  };
  for (entity* e : list) {
    // Taken before any handler runs, so it is the place at the start of the frame.
    e->xprevious = e->x;
    e->yprevious = e->y;
  }

  // Pointer handlers, in the six forms. A hidden entity takes none of them, not even the forms that hold or
  // release anywhere, and neither does any entity while another holds the pointer. A press let go in its own
  // frame (a quick tap) is held for that one frame, so what acts while held acts on it too.
  const button_state& p = in.pointer;
  const bool held = p.held || p.pressed;
  if (p.pressed || p.held || p.released) {
    for (entity* e : list) {
      const unsigned h = e->pointer_handlers;
      if (!h || e->created_frame_ >= frame_) continue;
      // Asked again before each handler, as the one before may have destroyed or hidden the entity
      // or given the pointer to another. A quick tap runs press, hold and release in that order.
      auto live = [&] { return e->alive_ && e->visible && pointer_free_for(*e); };
      auto over = [&] { return live() && pointer_over(*e); };
      if ((h & handles::press) && p.pressed && over()) e->on_press();
      if ((h & handles::hold) && held && over()) e->on_hold();
      if ((h & handles::release) && p.released && over()) e->on_release();
      if ((h & handles::hold_any) && held && live()) e->on_hold_any();
      if ((h & handles::release_any) && p.released && live()) e->on_release_any();
    }
  }

  as_they_stand();
  for (entity* e : list)
    if (e->alive_) e->on_step();

  as_they_stand();
  for (entity* e : list) {
    // Each entity that checks looks at all others, so a pair in which both check can be reported
    // to both. Boxes that only touch do not collide.
    if (!e->alive_ || !e->checks_collisions) continue;
    scratch others(*this);
    others.list = order_;
    // Measured once, and again after each of its collisions, which may move it: nothing else does between.
    rect box = e->bounds();
    for (entity* o : others.list) {
      if (o == e || !o->alive_) continue;
      if (!e->alive_) break;
      if (box.overlaps(o->bounds())) {
        e->on_collision(*o);
        box = e->bounds();
      }
    }
  }

  as_they_stand();
  for (entity* e : list) {
    if (!e->alive_ || e->image.index == no_image || e->image.speed == 0) continue;
    const double frames = info(e->image.index).frames;
    e->image.frame += e->image.speed;
    if (e->image.frame >= frames || e->image.frame < 0) {
      // Wraps both ways and keeps the fraction: of 4 frames, 4.25 becomes 0.25 and -0.25 becomes
      // 3.75. The frame count must be above 0.
      e->image.frame -= std::floor(e->image.frame / frames) * frames;
      e->on_animation_end();
    }
  }

  draw_.clear();
  as_they_stand();
  // Larger depths are drawn first, so smaller ones end up on top. sequence_ differs between
  // entities, so ties are settled and the sort need not be stable.
  std::sort(list.begin(), list.end(), [](const entity* a, const entity* b) {
    return a->depth != b->depth ? a->depth > b->depth : a->sequence_ < b->sequence_;
  });
  for (entity* e : list)
    if (e->alive_ && e->visible) e->on_draw();

  if (pending_scene_ >= 0) {
    const int next = pending_scene_;
    // Cleared before the change, so a scene asked for while the new one starts is kept for the end
    // of the next frame.
    pending_scene_ = -1;
    change_scene(next);
  }
  // Entities destroyed in this frame are freed only here, once no phase walks a list that may
  // still point at them.
  graveyard_.clear();
  in_frame_ = false;
}

}  // namespace kingdom
