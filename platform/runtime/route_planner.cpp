#include "platform/runtime/route_planner.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace kingdom {

namespace {
constexpr double margin = 0.01;  // how far a route keeps off the boxes it passes
constexpr double slack = 1e-7;   // what the geometric tests forgive, far below the margin
constexpr double far = 1e7;      // the outer reach of the area's walls
constexpr double unreached = std::numeric_limits<double>::infinity();

double distance(point a, point b) {
  return std::hypot(b.x - a.x, b.y - a.y);
}

// Whether a line leaving or reaching a box's corner in direction (dx, dy) only grazes the box there: a
// shortest route bends at a corner only between two such lines.
bool tangent(int out_x, int out_y, double dx, double dy) {
  return dx * dy * out_x * out_y <= 1e-9 * (dx * dx + dy * dy);
}

bool inside(double left, double top, double right, double bottom, point p) {
  return p.x > left + slack && p.x < right - slack && p.y > top + slack && p.y < bottom - slack;
}

// Whether the segment from a to b passes through the inside of the box, not just along its edge or over a
// corner (Liang-Barsky clipping; a chord of a box that is inside anywhere is inside at its middle).
bool crosses(double left, double top, double right, double bottom, point a, point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  double t0 = 0, t1 = 1;
  auto clip = [&](double p, double q) {  // keeps the part where p * t <= q
    if (p == 0) return q >= 0;
    const double t = q / p;
    if (p < 0) {
      if (t > t1) return false;
      t0 = std::max(t0, t);
    } else {
      if (t < t0) return false;
      t1 = std::min(t1, t);
    }
    return true;
  };
  if (!clip(-dx, a.x - left) || !clip(dx, right - a.x) || !clip(-dy, a.y - top) || !clip(dy, bottom - a.y))
    return false;
  const double t = (t0 + t1) / 2;
  return inside(left, top, right, bottom, {a.x + dx * t, a.y + dy * t});
}

// The walker's box relative to its place is worked out from its place, so it carries that place's rounding,
// a few ulps that change from step to step. Snapped to a grid far finer than the margin and far coarser than
// the rounding, it is the same wherever the walker stands: a tie between two nearest points or two routes
// is then settled alike from every place, and a plan made a frame later ends where the first one did.
double snapped(double v) {
  constexpr double grid = 1.0 / (1 << 20);
  return std::round(v / grid) * grid;
}
}  // namespace

void route_planner::add_box(double left, double top, double right, double bottom, bool wall, point from) {
  // A box the walker already stands in cannot hold it: it may walk out of it.
  if (from.x > left && from.x < right && from.y > top && from.y < bottom) return;
  // A walker standing closer to a box than the margin keeps what room it has.
  const double gap = std::max({left - from.x, from.x - right, top - from.y, from.y - bottom});
  const double m = std::min(margin, gap / 2);
  boxes_.push_back({left - m, top - m, right + m, bottom + m, wall});
}

void route_planner::build(const std::vector<rect>& solids, const rect& walker_place, const rect& area,
                          point from) {
  const rect walker{snapped(walker_place.left), snapped(walker_place.top), snapped(walker_place.right),
                    snapped(walker_place.bottom)};
  boxes_.clear();
  for (const rect& s : solids)
    add_box(s.left - walker.right, s.top - walker.bottom, s.right - walker.left, s.bottom - walker.top, false,
            from);
  if (!area.empty()) {
    const double left = area.left - walker.left, right = area.right - walker.right;
    const double top = area.top - walker.top, bottom = area.bottom - walker.bottom;
    add_box(-far, -far, left, far, true, from);
    add_box(right, -far, far, far, true, from);
    add_box(-far, -far, far, top, true, from);
    add_box(-far, bottom, far, far, true, from);
  }
  corners_.clear();
  for (const box& b : boxes_) {
    if (b.wall) continue;
    const corner four[] = {{{b.left, b.top}, -1, -1},
                           {{b.right, b.top}, 1, -1},
                           {{b.left, b.bottom}, -1, 1},
                           {{b.right, b.bottom}, 1, 1}};
    for (const corner& c : four)
      if (free(c.at)) corners_.push_back(c);
  }
}

bool route_planner::free(point p) const {
  for (const box& b : boxes_)
    if (inside(b.left, b.top, b.right, b.bottom, p)) return false;
  return true;
}

bool route_planner::clear(point a, point b) const {
  const double low_x = std::min(a.x, b.x), high_x = std::max(a.x, b.x);
  const double low_y = std::min(a.y, b.y), high_y = std::max(a.y, b.y);
  for (const box& o : boxes_) {
    if (high_x <= o.left + slack || low_x >= o.right - slack || high_y <= o.top + slack ||
        low_y >= o.bottom - slack)
      continue;
    if (crosses(o.left, o.top, o.right, o.bottom, a, b)) return false;
  }
  return true;
}

bool route_planner::search(point from, const point* goal) {
  // Nodes: the corners, then the start, then the goal.
  const int n = static_cast<int>(corners_.size()), start = n, target = n + 1;
  const auto count = static_cast<std::size_t>(n + 2);
  cost_.assign(count, unreached);
  parent_.assign(count, -1);
  closed_.assign(count, 0);
  open_.clear();
  auto at = [&](int i) {
    return i < n ? corners_[static_cast<std::size_t>(i)].at : i == start ? from : *goal;
  };
  auto estimate = [&](point p) { return goal ? distance(p, *goal) : 0.0; };
  auto later = [](const queued& a, const queued& b) { return a.f > b.f; };

  cost_[static_cast<std::size_t>(start)] = 0;
  open_.push_back({estimate(from), start});
  const int last = goal ? target : n - 1;
  while (!open_.empty()) {
    std::pop_heap(open_.begin(), open_.end(), later);
    const int u = open_.back().node;
    open_.pop_back();
    const auto ui = static_cast<std::size_t>(u);
    if (closed_[ui]) continue;
    closed_[ui] = 1;
    if (u == target) return true;
    const point pu = at(u);
    for (int v = 0; v <= last; ++v) {
      const auto vi = static_cast<std::size_t>(v);
      if (v == start || closed_[vi]) continue;
      const point pv = at(v);
      const double dx = pv.x - pu.x, dy = pv.y - pu.y;
      if (u < n && !tangent(corners_[ui].out_x, corners_[ui].out_y, dx, dy)) continue;
      if (v < n && !tangent(corners_[vi].out_x, corners_[vi].out_y, dx, dy)) continue;
      const double via = cost_[ui] + std::hypot(dx, dy);
      if (via >= cost_[vi] || !clear(pu, pv)) continue;
      cost_[vi] = via;
      parent_[vi] = u;
      open_.push_back({via + estimate(pv), v});
      std::push_heap(open_.begin(), open_.end(), later);
    }
  }
  return false;
}

bool route_planner::reachable(point from, point p) const {
  // A route to p ends with a straight leg from the start or from a corner the search reached, leaving that
  // corner tangent to its box.
  if (clear(from, p)) return true;
  for (std::size_t i = 0; i < corners_.size(); ++i) {
    const corner& c = corners_[i];
    if (closed_[i] && tangent(c.out_x, c.out_y, p.x - c.at.x, p.y - c.at.y) && clear(c.at, p)) return true;
  }
  return false;
}

bool route_planner::to_nearest_reachable(point from, point to) {
  // The free point nearest to `to` lies on an edge of a box: where `to` projects onto the edge, or at an
  // end of the edge's free part, which is a corner or a crossing with another box's edge.
  candidates_.clear();
  auto add = [&](double x, double y) { candidates_.push_back({distance({x, y}, to), {x, y}}); };
  add(from.x, from.y);
  for (const box& b : boxes_) {
    const double cx = std::clamp(to.x, b.left, b.right), cy = std::clamp(to.y, b.top, b.bottom);
    add(cx, b.top);
    add(cx, b.bottom);
    add(b.left, cy);
    add(b.right, cy);
    add(b.left, b.top);
    add(b.right, b.top);
    add(b.left, b.bottom);
    add(b.right, b.bottom);
  }
  for (const box& h : boxes_)
    for (const box& v : boxes_)
      for (const double y : {h.top, h.bottom})
        for (const double x : {v.left, v.right})
          if (&h != &v && x >= h.left && x <= h.right && y >= v.top && y <= v.bottom) add(x, y);
  std::sort(candidates_.begin(), candidates_.end(), [](const candidate& a, const candidate& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.at.x != b.at.x ? a.at.x < b.at.x : a.at.y < b.at.y;
  });
  // The nearest free candidate is mostly reachable, and one search shows it. A search that fails has
  // reached every corner it can, which tells for each further candidate whether a route reaches it.
  bool searched_all = failed_search_;
  for (const candidate& c : candidates_) {
    if (!free(c.at)) continue;
    if (!searched_all) {
      if (search(from, &c.at)) {
        nearest_ = c.at;
        return true;
      }
      searched_all = true;
    } else if (reachable(from, c.at)) {
      nearest_ = c.at;
      return search(from, &nearest_);
    }
  }
  return false;
}

void route_planner::trace(point goal, std::vector<point>& route) const {
  const int n = static_cast<int>(corners_.size());
  route.clear();
  for (int v = n + 1; v != n; v = parent_[static_cast<std::size_t>(v)])
    route.push_back(v == n + 1 ? goal : corners_[static_cast<std::size_t>(v)].at);
  std::reverse(route.begin(), route.end());
}

void route_planner::plan(const std::vector<rect>& solids, const rect& walker, const rect& area, point from,
                         point to, std::vector<point>& route) {
  route.clear();
  build(solids, walker, area, from);
  failed_search_ = false;
  if (free(to)) {
    if (search(from, &to)) {
      trace(to, route);
      return;
    }
    failed_search_ = true;
  }
  if (to_nearest_reachable(from, to) && nearest_ != from) trace(nearest_, route);
}

}  // namespace kingdom
