/*
 * Plain value types for places, boxes and colours, compared exactly and field by field; boxes are
 * half-open, so two that share an edge do not overlap, and a point on that edge lies in only one
 * of them.
 */
#pragma once

namespace kingdom {

struct rect {
  double left = 0, top = 0, right = 0, bottom = 0;

  bool contains(double px, double py) const { return px >= left && px < right && py >= top && py < bottom; }
  bool overlaps(const rect& o) const {
    return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
  }
  // An inverted box counts as empty too, and so does a default one, which route_planner takes as
  // no bounds.
  bool empty() const { return right <= left || bottom <= top; }
};

struct point {
  double x = 0, y = 0;

  constexpr bool operator==(const point& o) const { return x == o.x && y == o.y; }
  constexpr bool operator!=(const point& o) const { return !(*this == o); }
};

struct colour {
  unsigned char r = 255, g = 255, b = 255;

  bool operator==(const colour& o) const { return r == o.r && g == o.g && b == o.b; }
};

namespace colours {
inline constexpr colour white{255, 255, 255};
inline constexpr colour black{0, 0, 0};
inline constexpr colour dark_blue{20, 40, 110};
inline constexpr colour ink{43, 33, 24};
inline constexpr colour red{200, 40, 40};
inline constexpr colour health_green{76, 175, 80};
inline constexpr colour mana_blue{63, 143, 224};
}  // namespace colours

}  // namespace kingdom
