"""The dwarf hall location: a square rune-cut door set deep in a grey crag."""

import sys

sys.path.insert(0, 'lib')
from world_build import *  # noqa: E402,F403

SW = 1.0


def dwarf_hall():
    out = ellipse(30, 47, 28, 3.5).el(fill=INK, opacity=0.22)
    crag = path(smooth_closed([(1, 48), (2, 30), (8, 14), (20, 5), (34, 3), (48, 9), (57, 24), (59, 48)]))
    out += toon(crag, '#7d776b', SW, depth=5, hi_depth=1.5)
    out += line([(8, 26), (12, 20)], shade(ROCK, 0.5), 1) + line([(50, 16), (54, 24)], shade(ROCK, 0.5), 1)
    # the carved frame and the stone lintel
    out += toon(rect(15, 16, 30, 32, 0.5), '#a79f8e', SW, depth=2.5, hi_depth=0.8)
    out += toon(poly([(12, 18), (30, 9), (48, 18)]), '#b7af9c', SW, depth=1.5, hi_depth=0.5)
    out += stroke_path('M27,12.5 L30,16 L33,12.5', GOLD, 1.2)
    out += flat(rect(20, 21, 20, 27, 0.5), '#231b16', SW)
    out += toon(rect(21.5, 22.5, 17, 25.5, 0.5), '#6e4a2c', 0.8, depth=2, hi_depth=0.6)
    out += line([(30, 23), (30, 47.5)], INK, 0.8)
    for y in (28, 36, 43):
        out += line([(22, y), (38, y)], IRON, 1.3)
    out += flat(circle(28, 33, 1.1), GOLD, 0.6) + flat(circle(32, 33, 1.1), GOLD, 0.6)
    # glowing runes on the frame posts
    for x in (17.5, 42.5):
        out += stroke_path('M%s,24 l0,5 M%s,26 l1.5,-1.5 M%s,34 l-1.5,2 l1.5,2' % (x, x, x), '#8fd0ff', 0.9)
    return out


save(doc(60, 50, dwarf_hall()))
