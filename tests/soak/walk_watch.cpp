/*
 * Follows the hero's walk from frame to frame and reports one that outlasts its route. When the
 * hero, its target or the set of solid entities changes, the route is planned afresh and gives a
 * budget of frames, and later frames count against it. Past the budget, a reachable target is a
 * fault at once, an unreachable one only if the hero still moves.
 */
#include "tests/soak/walk_watch.hpp"

#include <cmath>

#include "world/hero.hpp"

namespace kingdom {

namespace {
constexpr double hero_speed = 5;

bool walks(const hero& h) {
  return h.x != h.target_x && h.y != h.target_y;
}

void solid_ids(const runtime& rt, const entity& walker, std::vector<entity_id>& ids) {
  // Only ids are kept, so a solid that merely moves does not restart the count.
  ids.clear();
  rt.each_entity([&](const entity& e) {
    if (&e != &walker && e.solid) ids.push_back(e.id());
  });
}
}  // namespace

walk_budget budget_of_walk(const runtime& rt, const hero& h) {
  std::vector<rect> solids;
  rt.each_entity([&](const entity& e) {
    if (&e != &h && e.solid) solids.push_back(e.bounds());
  });
  const rect box = h.bounds();
  // The box relative to the hero's position: at x 100, a box from 80 to 120 becomes -20 to 20.
  const rect reach{box.left - h.x, box.top - h.y, box.right - h.x, box.bottom - h.y};
  const rect area = rt.scene_w() > 0 && rt.scene_h() > 0 ? rect{0, 0, rt.scene_w(), rt.scene_h()} : rect{};
  std::vector<point> route;
  route_planner planner;
  const point target{h.target_x, h.target_y}, from{h.xprevious, h.yprevious};
  planner.plan(solids, reach, area, from, target, route);
  walk_budget b;
  point at = from;
  for (const point& p : route) {
    b.length += std::hypot(p.x - at.x, p.y - at.y);
    at = p;
  }
  // An empty route counts as not reaching.
  b.reaches = !route.empty() && route.back() == target;
  // A route of 52 px takes 10.4 steps, rounded up to 11, and with the two spare frames the budget
  // is 13.
  b.frames = static_cast<long long>(std::ceil(b.length / hero_speed)) + 2;
  return b;
}

void walk_watch::begin(const runtime& rt, const hero& h) {
  hero_ = h.ref();
  target_ = {h.target_x, h.target_y};
  solid_ids(rt, h, solids_);
  walking_ = walks(h);
  if (walking_) budget_ = budget_of_walk(rt, h);
  frames_ = 1;  // this frame's step, which the budget counts
}

std::string walk_watch::check(const runtime& rt) {
  const hero* h = rt.find<hero>();
  if (!h) {
    hero_ = {};
    return "";
  }
  solid_ids(rt, *h, solids_now_);
  // A new walk, or the same one among other obstacles, is judged from here on.
  if (h->ref() != hero_ || point{h->target_x, h->target_y} != target_ || solids_now_ != solids_) {
    begin(rt, *h);
    return "";
  }
  if (!walking_ || !walks(*h)) {
    walking_ = false;
    return "";
  }
  ++frames_;
  if (budget_.reaches && frames_ > budget_.frames)
    return "the hero has not reached (" + std::to_string(target_.x) + ", " + std::to_string(target_.y) +
           ") after " + std::to_string(frames_) + " frames, its route needing " +
           std::to_string(budget_.frames);
  if (!budget_.reaches && frames_ > budget_.frames && (h->x != h->xprevious || h->y != h->yprevious))
    return "the hero still moves " + std::to_string(frames_) + " frames into a walk that ends short of (" +
           std::to_string(target_.x) + ", " + std::to_string(target_.y) + ")";
  return "";
}

}  // namespace kingdom
