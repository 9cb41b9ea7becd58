#pragma once

#include <cstdint>

#include "platform/runtime/geometry.hpp"
#include "platform/runtime/image_registry.hpp"

namespace kingdom {

class runtime;
using entity_id = std::uint64_t;
using kind_id = int;

// A reference to an entity that reads as gone once the entity is destroyed. Ids are never reused within a
// run, so a stale reference can never match a newer entity. 0 means none.
struct entity_ref {
  entity_id id = 0;

  explicit operator bool() const { return id != 0; }
  bool operator==(const entity_ref& o) const { return id == o.id; }
  bool operator!=(const entity_ref& o) const { return id != o.id; }
};

// The image an entity shows and how: frame (advancing by speed each frame), scale (negative mirrors),
// rotation in degrees counter-clockwise, blend colour and opacity.
struct sprite_state {
  image_id index = no_image;
  double frame = 0;
  double speed = 1;
  double xscale = 1, yscale = 1, angle = 0, alpha = 1;
  colour blend = colours::white;
};

// The pointer handler forms an entity takes; the runtime calls only what a kind asks for.
namespace handles {
inline constexpr unsigned press = 1;         // pressed on the entity
inline constexpr unsigned release = 2;       // released on the entity
inline constexpr unsigned hold = 4;          // each frame held on the entity, from the frame of the press
inline constexpr unsigned hold_any = 8;      // each frame held anywhere (a quick tap holds for its frame)
inline constexpr unsigned release_any = 16;  // released anywhere
}  // namespace handles

class entity {
 public:
  virtual ~entity() = default;

  double x = 0, y = 0;
  double xprevious = 0, yprevious = 0;  // the position at the start of this frame
  int depth = 0;                        // smaller is in front
  bool solid = false;
  bool visible = true;
  bool persistent = false;  // carried into the next scene
  sprite_state image;
  unsigned pointer_handlers = 0;   // handles::...
  bool checks_collisions = false;  // whether on_collision is called for entities it overlaps

  entity_ref ref() const { return {id_}; }
  entity_id id() const { return id_; }
  kind_id kind() const { return kind_; }
  bool alive() const { return alive_; }
  runtime& rt() const { return *runtime_; }

  // The area the entity occupies for pointer tests and overlaps: its image's frame at its scale,
  // placed by the image's origin. Rotation is not taken into account.
  virtual rect bounds() const;

  virtual void on_create() {}
  virtual void on_step() {}
  virtual void on_draw() { draw_self(); }
  virtual void on_press() {}
  virtual void on_release() {}
  virtual void on_hold() {}
  virtual void on_hold_any() {}
  virtual void on_release_any() {}
  virtual void on_collision(entity& /*other*/) {}
  virtual void on_animation_end() {}
  virtual void on_user_event(int /*n*/) {}
  virtual void on_destroy() {}
  // A screen or panel that Back (the Back key, Escape) closes says so while it can be closed, and closes
  // in on_back as its own close does. Back closes the front-most of them (runtime::closed_by_back).
  virtual bool closes_on_back() const { return false; }
  virtual void on_back() {}

  // The pointer as this entity may see it: an entity takes pointer input only from the frame after its
  // creation, so the release that made it is not taken by it too, and never while it is hidden or another
  // entity holds the pointer (runtime::give_pointer_to).
  bool pointer_pressed() const;
  bool pointer_held() const;
  bool pointer_released() const;
  bool takes_input() const;
  // Whether the press now held, or let go in this frame, came down on this entity after it was made: a
  // finger that was already down when the entity appeared under it, or that slid onto it, does not count.
  bool press_began_here() const;

  void draw_self() const;

 private:
  friend class runtime;
  runtime* runtime_ = nullptr;
  entity_id id_ = 0;
  kind_id kind_ = -1;
  std::uint64_t created_frame_ = 0;
  std::uint64_t sequence_ = 0;  // creation order
  bool alive_ = true;
};

}  // namespace kingdom
