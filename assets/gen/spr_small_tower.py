"""The small tower location: a lone stone watchtower with a red roof and a lookout balcony."""

import sys

sys.path.insert(0, 'lib')
from world_build import *  # noqa: E402,F403

SW = 1.0


def small_tower():
    out = ellipse(30, 47, 22, 3.5).el(fill=INK, opacity=0.22)
    out += toon(path(smooth_closed([(14, 48), (18, 42), (30, 40), (44, 42), (47, 48)])), ROCK, SW, depth=1.5,
                hi_depth=0.6)
    out += tower(30, 45, 18, 26, SW, wall=STONE, roof=ROOF_RED, roof_h=16, windows=1, trim=GOLD, seed=5,
                 lit=True)
    # a wooden lookout ring under the roof
    out += toon(rect(19, 19, 22, 3, 1), '#8a6238', SW, depth=0.8, hi_depth=0.3)
    for x in (21, 25, 29, 33, 37):
        out += line([(x, 19), (x, 16.8)], '#8a6238', 0.9)
    out += door(27, 37, 6, 8, SW * 0.8)
    out += flag(30, 4, 5, ROYAL, 0.7)
    return out


save(doc(60, 50, small_tower()))
