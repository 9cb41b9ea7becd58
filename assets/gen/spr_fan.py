"""The mill's four sails around their hub at the frame centre; the game turns it."""

import sys

sys.path.insert(0, 'lib')
from world_svg import *  # noqa: E402,F403

SW = 2.0


def sail(a):
    # one arm: a spar with a cloth-covered lattice on its trailing side
    g = line([(0, 0), (0, -30)], INK, 4.4) + line([(0, 0), (0, -30)], '#8a6238', 2.2)
    frame = rect(0.5, -30, 9, 23, 1)
    g += toon(frame, '#f1e6c8', 1.6, depth=2.2, hi_depth=0.8)
    for y in (-24, -18, -12):
        g += line([(1.2, y), (9, y)], '#8a6238', 1.2)
    g += line([(5, -29), (5, -8)], '#8a6238', 1.2)
    return group(g, 32, 32, rotate=a)


def fan():
    out = ''.join(sail(a) for a in (0, 90, 180, 270))
    out += toon(circle(32, 32, 5), '#6b4a2b', SW, depth=2, hi_depth=1)
    out += circle(32, 32, 1.8).el(fill=GOLD)
    return out


save(doc(64, 64, fan()))
