"""The rock spell: boulders tumble from above one after another, crash on the target and raise a cloud
of dust that settles."""

import sys

sys.path.insert(0, 'lib')
from world_fx import *  # noqa: E402,F403
from world_spells import boulder  # noqa: E402

N = 16
ROCKS = [(-24, 17, 0.0, 1), (22, 15, 0.12, 2), (0, 22, 0.24, 3), (-6, 11, 0.36, 4)]
FLOOR = 100


def frame(i):
    t = i / (N - 1)
    out = ''
    # dust rising from each impact
    for k, (x, r, start, seed) in enumerate(ROCKS):
        hit = start + 0.22
        d = span(t, hit, hit + 0.45)
        if 0 < d < 1:
            out += puff(64 + x, FLOOR - 6 - 16 * d, 10 + 22 * d, '#c9b48a', 0.85 * (1 - d), seed + 10)
    for k, (x, r, start, seed) in enumerate(ROCKS):
        f = span(t, start, start + 0.22)
        if f <= 0:
            continue
        if f < 1:
            y = -r + (FLOOR - r + r) * ease_in(f)
            out += group(boulder(0, 0, r, seed), 64 + x, min(y, FLOOR - r), rotate=f * 120)
            # the streak of its fall
            out += line([(64 + x, y - r - 24), (64 + x, y - r - 4)], '#ffffff', 3, 0.5)
        else:
            fade = span(t, 0.8, 1)
            sink = 4 * span(t, start + 0.22, start + 0.3)
            out += group(boulder(0, 0, r, seed), 64 + x, FLOOR - r + sink, rotate=120, opacity=1 - fade)
    # cracks of the impact flash
    s = bell(t, 0.2, 0.42)
    if s > 0:
        out += rays(40, FLOOR, 6, 6 + 22 * s, 7, '#fff3c0', 3, s, rot=-160)
    return out


save(sheet(128, 128, N, frame))
