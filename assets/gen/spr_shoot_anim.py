"""The ranged strike: a volley of arrows rains down on the target and sticks, with little puffs of dust."""

import sys

sys.path.insert(0, 'lib')
from world_fx import *  # noqa: E402,F403

N = 8
ARROWS = [(-30, 96, 0.0), (-4, 88, 0.1), (22, 98, 0.2), (-18, 104, 0.3), (34, 86, 0.12)]


def arrow(x, y, angle, stuck):
    """An arrow whose tip is at (x, y), flying along angle; a stuck arrow shows only its back half."""
    L = 34 if not stuck else 20
    g = line([(-L, 0), (0, 0)], INK, 4.4) + line([(-L, 0), (0, 0)], '#d8c08a', 2.2)
    if not stuck:
        g += poly([(4, 0), (-5, -4), (-5, 4)]).el(fill='#dfe6ea', stroke=INK, stroke_width=1.2)
    g += poly([(-L, 0), (-L - 7, -5), (-L - 3, 0)]).el(fill=BLOOD, stroke=INK, stroke_width=1)
    g += poly([(-L, 0), (-L - 7, 5), (-L - 3, 0)]).el(fill=BLOOD, stroke=INK, stroke_width=1)
    return group(g, x, y, rotate=angle)


def frame(i):
    t = i / (N - 1)
    out = ''
    for x, y, start in ARROWS:
        f = span(t, start, start + 0.5)
        tx, ty = 64 + x, y
        if f <= 0:
            continue
        if f < 1:
            d = 80 * (1 - f)
            out += arrow(tx - d * 0.6, ty - d, 59, False)
        else:
            dust = span(t, start + 0.5, start + 0.8)
            if dust < 1:
                out += puff(tx, ty - 2, 5 + 8 * dust, '#d8c8a0', 0.8 * (1 - dust), int(x) + 50, 1.2)
            out += arrow(tx - 2, ty - 3, 59, True)
    return out


save(sheet(128, 128, N, frame))
