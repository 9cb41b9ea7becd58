#pragma once

#include <string>
#include <vector>

#include "platform/runtime/route_planner.hpp"
#include "platform/runtime/runtime.hpp"

namespace kingdom {

struct hero;

// The frames a walk to the hero's target point may take from the start of this frame, where the hero's step
// planned it: its planned route at 5 px a frame, and two frames to spare. Planned from where the hero
// stands now, a frame later than the game, a tie between two nearest points could end it elsewhere.
// `reaches` is false when no route reaches the point.
struct walk_budget {
  bool reaches = false;
  double length = 0;
  long long frames = 0;
};
walk_budget budget_of_walk(const runtime& rt, const hero& h);

// The hero's walks followed from frame to frame: a walk to a point that a route reaches ends within its
// budget (by arriving, or by a new target), and a walk to a point that none reaches ends standing still.
class walk_watch {
 public:
  // Call after every frame; returns "" when all holds, else what broke.
  std::string check(const runtime& rt);

 private:
  void begin(const runtime& rt, const hero& h);

  entity_ref hero_;
  point target_;
  std::vector<entity_id> solids_, solids_now_;
  bool walking_ = false;
  walk_budget budget_;
  long long frames_ = 0;
};

}  // namespace kingdom
