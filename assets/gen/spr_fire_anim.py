"""The fire spell: a fire ball streaks down from the upper left, bursts on the target in a ring of
flame, and leaves smoke and embers."""

import sys

sys.path.insert(0, 'lib')
from world_fx import *  # noqa: E402,F403
from world_spells import FIRE, FIRE_HOT, FIRE_RED, fireball  # noqa: E402

N = 16


def frame(i):
    t = i / (N - 1)
    out = ''
    fly = span(t, 0, 0.33)
    if fly < 1:
        x = 10 + 54 * ease_in(fly)
        y = 6 + 66 * ease_in(fly)
        # the trail of sparks behind it
        for k in range(5):
            u = max(0, fly - 0.06 * (k + 1))
            tx, ty = 10 + 54 * ease_in(u), 6 + 66 * ease_in(u)
            out += circle(tx, ty, 6 - k).el(fill=FIRE_HOT if k < 2 else FIRE, opacity=0.8 - k * 0.14)
        out += group(fireball(9 + 4 * fly, 2.0, flicker=i, seed=i), x, y, rotate=-40)
    else:
        b = span(t, 0.33, 0.75)
        s = ease_out(b)
        smoke = span(t, 0.55, 1)
        if smoke > 0:
            out += puff(64, 62 - 26 * smoke, 18 + 14 * smoke, '#6f6462', 0.8 * (1 - smoke), 4)
        if b < 1:
            out += glow(64, 72, 30 + 40 * s, '#ffd08a', 0.8 * (1 - b))
            out += group(fireball(12 + 18 * s, 2.5, flicker=i, seed=i + 3), 64, 80, opacity=1 - 0.4 * b)
            out += rays(64, 76, 30 * s + 8, 40 * s + 22, 10, FIRE_HOT, 4, 1 - b, rot=i * 9)
        r = rng(9)
        for k in range(12):
            a = math.radians(r.uniform(-170, -10))
            v = r.uniform(26, 54) * s
            ex = 64 + math.cos(a) * v
            ey = 76 + math.sin(a) * v + 30 * smoke * smoke
            out += circle(ex, ey, 2.6).el(fill=FIRE_HOT if k % 2 else FIRE_RED, stroke=INK, stroke_width=0.8,
                                          opacity=1 - smoke)
    return out


save(sheet(128, 128, N, frame))
