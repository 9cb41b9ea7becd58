"""A fallen stack's gravestone on a little mound of earth."""

import sys

sys.path.insert(0, 'lib')
from world_svg import *  # noqa: E402,F403

SW = 2.5


def tomb():
    out = ellipse(48, 84, 34, 7).el(fill=INK, opacity=0.25)
    out += toon(path('M16,86 Q20,72 48,70 Q76,72 80,86 Z'), EARTH, SW, depth=5, hi_depth=2)
    stone = path('M28,80 L28,34 Q28,14 48,14 Q68,14 68,34 L68,80 Z')
    out += toon(stone, '#a8a293', SW, depth=9, hi_depth=3)
    out += stroke_path('M48,28 L48,56 M38,38 L58,38', shade('#a8a293', 0.45), 5)
    out += stroke_path('M48,28 L48,56 M38,38 L58,38', light('#a8a293', 0.3), 2)
    out += stroke_path('M33,70 q5,-6 10,-2', shade('#a8a293', 0.4), 1.5)
    # a tuft of grass and a flower at the foot
    out += stroke_path('M22,84 l-2,-8 M25,84 l1,-9 M66,84 l3,-8 M70,84 l0,-7', MEADOW_DARK, 2.4)
    out += flat(circle(74, 76, 3), '#f2d04a', 1.2)
    return out


save(doc(96, 96, tomb()))
