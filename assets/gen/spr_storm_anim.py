"""The storm spell: a thundercloud rolls in over the target, lightning strikes down three times with
bright flashes, and the cloud drifts apart."""

import sys

sys.path.insert(0, 'lib')
from world_fx import *  # noqa: E402,F403
from world_spells import BOLT, STORM, cloud  # noqa: E402

N = 16
STRIKES = (5, 8, 11)


def zigzag(x0, y0, x1, y1, seed):
    r = rng(seed)
    p = [(x0, y0)]
    n = 6
    for k in range(1, n):
        u = k / n
        p.append((x0 + (x1 - x0) * u + r.uniform(-10, 10), y0 + (y1 - y0) * u))
    p.append((x1, y1))
    return p


def frame(i):
    t = i / (N - 1)
    out = ''
    come = ease_out(span(t, 0, 0.3))
    go = span(t, 0.78, 1)
    spread = 1 + 0.6 * go
    op = 1 - go
    if i in STRIKES:
        out += glow(64, 64, 64, '#fff7c0', 0.55)
        p = zigzag(64 + (i - 8) * 3, 34, 62 + (i - 8) * 4, 104, i)
        out += line(p, INK, 12) + line(p, BOLT, 7.5) + line(p, '#ffffff', 3)
        branch = zigzag(p[3][0], p[3][1], p[3][0] + 22 * (1 if i % 2 else -1), p[3][1] + 26, i + 7)
        out += line(branch, INK, 8) + line(branch, BOLT, 4.5)
        out += rays(p[-1][0], p[-1][1], 6, 22, 8, '#fff3c0', 3, 0.9)
    elif i - 1 in STRIKES:
        out += glow(64, 100, 34, '#fff7c0', 0.4)
    # rain under the cloud while it stands
    r = rng(i)
    if 0.2 < t < 0.9:
        for k in range(10):
            x = r.uniform(26, 102)
            y = r.uniform(44, 100)
            out += line([(x, y), (x - 3, y + 9)], '#a9c8ff', 2, 0.8 * op)
    x_off = (1 - come) * -70
    out += group(cloud(-14 * spread, 0, 1.0, STORM) + cloud(16 * spread, 4, 0.9, shade(STORM, 0.1)), 64 + x_off,
                 26, opacity=op * (0.4 + 0.6 * come))
    return out


save(sheet(128, 128, N, frame))
