#pragma once

#include <cstdint>
#include <vector>

#include "platform/runtime/geometry.hpp"

namespace kingdom {

// Shortest routes for a walker's box among solid boxes, all axis-aligned.
//
// Each solid box is grown by the walker's box (the walker's position may not enter the grown box), so the
// walker becomes a point, and a shortest route among boxes bends only at their corners: the planner runs A*
// over the corners that lie in free space, taking a leg from corner to corner only where the straight line
// between them crosses no box and runs tangent to both corners' boxes. The route it returns is therefore
// exact and any-angle (straight legs, never a staircase). The boxes are grown by a hundredth of a pixel
// more than needed, so that rounding along a leg never touches a box.
//
// Planning keeps its working memory between calls: once warmed up, a plan allocates nothing.
class route_planner {
 public:
  // `walker`: the walker's box relative to its position, taken to a millionth of a pixel so that the rounding
  // of the position leaves the plan alike from place to place. `area`: the region the walker's box must stay
  // in (an empty rect: no bounds). Boxes that the walker already overlaps at `from` do not hold it back.
  // Fills `route` with the waypoints after `from`: straight legs that end at `to` or, when no route reaches
  // `to` (it lies inside a box, out of the area, or walled in), at the reachable point nearest to it; no
  // waypoint when that point is `from` itself.
  void plan(const std::vector<rect>& solids, const rect& walker, const rect& area, point from, point to,
            std::vector<point>& route);

 private:
  struct box {
    double left, top, right, bottom;
    bool wall;  // an edge of the area: its corners lie far outside and are never turned
  };
  // A free corner of a box, and the way it points out of the box (-1 or 1 on each axis).
  struct corner {
    point at;
    int out_x, out_y;
  };
  struct queued {
    double f;
    int node;
  };
  struct candidate {
    double distance;
    point at;
  };

  void build(const std::vector<rect>& solids, const rect& walker_place, const rect& area, point from);
  void add_box(double left, double top, double right, double bottom, bool wall, point from);
  bool free(point p) const;
  bool clear(point a, point b) const;
  // A* from `from` to `goal` over the corners, or over every corner it reaches when `goal` is null.
  bool search(point from, const point* goal);
  // Searches the way to the reachable point nearest to `to` (found in `nearest_`): whether there is one.
  bool to_nearest_reachable(point from, point to);
  bool reachable(point from, point p) const;
  void trace(point goal, std::vector<point>& route) const;

  std::vector<box> boxes_;
  std::vector<corner> corners_;
  std::vector<double> cost_;
  std::vector<int> parent_;
  std::vector<std::uint8_t> closed_;
  std::vector<queued> open_;
  std::vector<candidate> candidates_;
  bool failed_search_ = false;  // the search to the target itself failed, so `closed_` holds the reachable
  point nearest_;
};

}  // namespace kingdom
