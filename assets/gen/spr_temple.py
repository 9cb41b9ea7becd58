"""The temple location: a white columned temple under a golden dome, on a stepped plinth."""

import sys

sys.path.insert(0, 'lib')
from world_build import *  # noqa: E402,F403

SW = 1.0
MARBLE = '#f1ede2'


def temple():
    out = ellipse(30, 47, 27, 3.5).el(fill=INK, opacity=0.22)
    out += toon(rect(5, 43, 50, 5, 0.8), '#d8d1c0', SW, depth=1.2, hi_depth=0.5)
    out += toon(rect(8, 39.5, 44, 4, 0.8), MARBLE, SW, depth=1.2, hi_depth=0.5)
    out += toon(rect(12, 24, 36, 16, 0.5), '#d8d1c0', SW, depth=2, hi_depth=0.5)
    out += flat(path('M26,40 L26,31 Q30,27 34,31 L34,40 Z'), '#f6d77a', SW)
    for x in (12.5, 19.5, 37, 44):
        out += toon(rect(x, 25, 4, 15, 0.5), MARBLE, 0.9, depth=1, hi_depth=0.4)
    out += toon(rect(9, 21, 42, 4, 0.8), MARBLE, SW, depth=1, hi_depth=0.4)
    dome = path('M16,21.5 Q16,6 30,5 Q44,6 44,21.5 Z')
    out += toon(dome, GOLD, SW, depth=3.5, hi_depth=1)
    out += line([(30, 5.5), (30, 1.5)], INK, 1.6) + flat(circle(30, 1.8, 1.4), GOLD, 0.7)
    out += spark(22, 11, 2.6)
    return out


save(doc(60, 50, temple()))
