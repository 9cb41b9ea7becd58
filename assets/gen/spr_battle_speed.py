"""The battle speed button: frame k shows k + 1 gold arrowheads, the speed the battle plays at (1x, 2x, 3x)."""

import sys

sys.path.insert(0, 'lib')
from world_icons import *  # noqa: E402,F403


def arrowhead(x, y, h):
    d = 'M%s,%s L%s,%s L%s,%s Z' % tuple(fmt(float(v)) for v in (x - h * 0.45, y - h / 2, x + h * 0.45, y,
                                                                   x - h * 0.45, y + h / 2))
    return toon(path(d), GOLD, 1.8, depth=1.2, hi_depth=0.6)


def frame(i):
    out = round_button(32, 32, 29, WOOD)
    n = i + 1
    h = 22 if n < 3 else 18
    step = h * 0.62
    left = 32 - step * (n - 1) / 2
    for k in range(n):
        out += arrowhead(left + step * k + 1, 32, h)
    return out


save(sheet(64, 64, 3, frame))
