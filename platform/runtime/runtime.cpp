#include "platform/runtime/runtime.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace kingdom {

namespace {
std::vector<const char*>& kind_names() {
  static std::vector<const char*> names;
  return names;
}
const std::vector<entity*> no_entities;
}  // namespace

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
  if (image.index == no_image) return {x, y, x, y};
  const image_info& info = rt().info(image.index);
  const double x1 = x - info.origin_x * image.xscale, x2 = x + (info.width - info.origin_x) * image.xscale;
  const double y1 = y - info.origin_y * image.yscale, y2 = y + (info.height - info.origin_y) * image.yscale;
  return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

void entity::draw_self() const {
  if (image.index == no_image) return;
  rt().draw().image(image.index, static_cast<int>(std::floor(image.frame)), x, y, image.xscale, image.yscale,
                    image.angle, image.blend, image.alpha);
}

bool entity::takes_input() const {
  return visible && created_frame_ < rt().frame();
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
  return rt().press_began_in(*this, bounds());
}

runtime::runtime(platform& p) : platform_(p) {}

runtime::~runtime() {
  // Entities are torn down without their destruction callbacks: the game is over, not the world.
  order_.clear();
  for (auto& list : by_kind_) list.clear();
  slots_.clear();
  graveyard_.clear();
}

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
  ++s.generation;
  s.owner = std::move(owned);
  e.id_ = (static_cast<entity_id>(s.generation) << 32) | index;
  order_.push_back(&e);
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

void runtime::unlink(entity& e) {
  e.alive_ = false;
  order_.erase(std::find(order_.begin(), order_.end(), &e));
  auto& list = by_kind_[static_cast<std::size_t>(e.kind_)];
  list.erase(std::find(list.begin(), list.end(), &e));
  const auto index = static_cast<std::uint32_t>(e.id_ & 0xffffffffu);
  graveyard_.push_back(std::move(slots_[index].owner));
  free_slots_.push_back(index);
}

void runtime::destroy(entity& e) {
  if (!e.alive_) return;
  unlink(e);
  e.on_destroy();
}

const std::vector<entity*>& runtime::of_kind(kind_id k) const {
  return static_cast<std::size_t>(k) < by_kind_.size() ? by_kind_[static_cast<std::size_t>(k)] : no_entities;
}

std::vector<entity*>& runtime::acquire() {
  if (scratch_depth_ == scratch_pool_.size())
    scratch_pool_.push_back(std::make_unique<std::vector<entity*>>());
  auto& list = *scratch_pool_[scratch_depth_++];
  list.clear();
  return list;
}

bool runtime::front_most(const entity& e) const {
  for (const entity* other : order_) {
    if (other == &e || !other->visible) continue;
    // Drawing order: the smaller depth in front, and at one depth the one made later, drawn on top.
    const bool in_front =
        other->depth < e.depth || (other->depth == e.depth && other->sequence_ > e.sequence_);
    if (in_front && other->bounds().contains(pointer_x_, pointer_y_)) return false;
  }
  return true;
}

bool runtime::press_began_in(const entity& e, const rect& area) const {
  const button_state& p = input_.pointer;
  return e.takes_input() && (p.held || p.released) && press_frame_ > e.created_frame_ &&
         area.contains(press_x_, press_y_);
}

bool runtime::place_free(const entity& e, double nx, double ny) const {
  rect box = e.bounds();
  const double dx = nx - e.x, dy = ny - e.y;
  box = {box.left + dx, box.top + dy, box.right + dx, box.bottom + dy};
  for (const entity* other : order_)
    if (other != &e && other->solid && other->bounds().overlaps(box)) return false;
  return true;
}

void runtime::step_toward(entity& e, double tx, double ty, double speed) {
  const double dx = tx - e.x, dy = ty - e.y;
  const double distance = std::hypot(dx, dy);
  if (distance == 0) return;
  if (distance <= speed && place_free(e, tx, ty)) {
    e.x = tx;
    e.y = ty;
    return;
  }
  const double heading = std::atan2(dy, dx);
  const double reach = std::min(speed, distance);
  // Straight on first, then turning aside a little more each time, alternately left and right.
  constexpr double turn = 3.14159265358979323846 / 9;  // 20 degrees
  for (int i = 0; i <= 8; ++i) {
    const double offset = (i + 1) / 2 * turn * (i % 2 == 1 ? 1 : -1);
    const double nx = e.x + reach * std::cos(heading + offset), ny = e.y + reach * std::sin(heading + offset);
    if (place_free(e, nx, ny)) {
      e.x = nx;
      e.y = ny;
      return;
    }
  }
}

void runtime::randomize() {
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
    s.list = order_;
    for (entity* e : s.list)
      if (!e->persistent) unlink(*e);
  }
  scene_ = scene;
  const scene_def& def = scenes_[static_cast<std::size_t>(scene)];
  scene_w_ = def.width;
  scene_h_ = def.height;
  if (def.start) def.start(*this);
}

void runtime::run_frame(const input_state& in) {
  ++frame_;
  input_ = in;
  const port_fit f = fit();
  pointer_x_ = f.scene_x(view_, in.raw_x);
  pointer_y_ = f.scene_y(view_, in.raw_y);
  if (in.pointer.pressed) {
    press_x_ = pointer_x_;
    press_y_ = pointer_y_;
    press_frame_ = frame_;
  }

  scratch s(*this);
  auto& list = s.list;
  list = order_;
  for (entity* e : list) {
    e->xprevious = e->x;
    e->yprevious = e->y;
  }

  // Pointer handlers, in the six forms. A hidden entity takes none of them, not even the forms that hold or
  // release anywhere. A press let go in its own frame (a quick tap) is held for that one frame, so what
  // acts while held acts on it too.
  const button_state& p = in.pointer;
  const bool held = p.held || p.pressed;
  if (p.pressed || p.held || p.released) {
    for (entity* e : list) {
      const unsigned h = e->pointer_handlers;
      if (!h || e->created_frame_ >= frame_) continue;
      auto live = [&] { return e->alive_ && e->visible; };
      auto over = [&] { return live() && pointer_over(*e); };
      if ((h & handles::press) && p.pressed && over()) e->on_press();
      if ((h & handles::hold) && held && over()) e->on_hold();
      if ((h & handles::release) && p.released && over()) e->on_release();
      if ((h & handles::hold_any) && held && live()) e->on_hold_any();
      if ((h & handles::release_any) && p.released && live()) e->on_release_any();
    }
  }

  list = order_;
  for (entity* e : list)
    if (e->alive_) e->on_step();

  list = order_;
  for (entity* e : list) {
    if (!e->alive_ || !e->checks_collisions) continue;
    scratch others(*this);
    others.list = order_;
    for (entity* o : others.list) {
      if (o == e || !o->alive_) continue;
      if (!e->alive_) break;
      if (e->bounds().overlaps(o->bounds())) e->on_collision(*o);
    }
  }

  list = order_;
  for (entity* e : list) {
    if (!e->alive_ || e->image.index == no_image || e->image.speed == 0) continue;
    const double frames = info(e->image.index).frames;
    e->image.frame += e->image.speed;
    if (e->image.frame >= frames || e->image.frame < 0) {
      e->image.frame -= std::floor(e->image.frame / frames) * frames;
      e->on_animation_end();
    }
  }

  draw_.clear();
  list = order_;
  std::sort(list.begin(), list.end(), [](const entity* a, const entity* b) {
    return a->depth != b->depth ? a->depth > b->depth : a->sequence_ < b->sequence_;
  });
  for (entity* e : list)
    if (e->alive_ && e->visible) e->on_draw();

  if (pending_scene_ >= 0) {
    const int next = pending_scene_;
    pending_scene_ = -1;
    change_scene(next);
  }
  graveyard_.clear();
}

}  // namespace kingdom
