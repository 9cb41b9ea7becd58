"""What a display wider than the castle view shows beside the army strip: its wooden board running on,
plain, with no cells to tap, quieter the farther it lies from the strip. Frame 0 lies left of the strip,
frame 1 right of it."""

import sys

sys.path.insert(0, 'lib')
from world_svg import *  # noqa: E402,F403

W, H = 280, 120


def side(i):
    left = i == 0
    defs, out = [], []
    out.append(wood_plank(-6, 0, W + 12, H, 2.0, r=0, grain=True, seed=81 + i))
    r = rng(83 + i)
    for k in range(5):
        y = r.uniform(6, 114)
        x0 = r.uniform(0, W - 100)
        out.append(line([(x0, y), (x0 + r.uniform(40, 100), y)], shade(WOOD, 0.3), 1.2, 0.7))
    a, b = (1, 0) if left else (0, 1)
    gv, g = linear([(0, INK, 0.28), (0.75, INK, 0.55), (1, INK, 0.7)], a, 0, b, 0)
    defs.append(g)
    out.append(rect(0, 0, W, H).el(fill='url(#%s)' % gv))
    return '<defs>%s</defs>%s' % (''.join(defs), ''.join(out))


save(sheet(W, H, 2, side))
