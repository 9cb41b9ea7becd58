#pragma once

#include <stdexcept>

#include "frontend/tutorial.hpp"
#include "test_session.hpp"
#include "world/location.hpp"
#include "world/neutral.hpp"

namespace kingdom::testing {

// A new world on a 1280 x 720 display with the view at the origin and no advisor in the way.
struct map_session {
  test_session s;
  map_session() {
    s.run("frames 1");
    s.rt().destroy_all<tutorial>();
  }
  runtime& rt() { return s.rt(); }
  hero& h() { return *rt().find<hero>(); }
  neutral& party(int number) {
    for (neutral& n : rt().all<neutral>())
      if (n.neutralID == number) return n;
    throw std::out_of_range("no such party");
  }
  location& place(int kind) {
    for (location& l : rt().all<location>())
      if (l.building == kind) return l;
    throw std::out_of_range("no such location");
  }
};

}  // namespace kingdom::testing
