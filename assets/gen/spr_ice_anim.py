"""The ice spell: frost gathers, shards burst up from the ground around the target, glitter, then
shatter into falling splinters."""

import sys

sys.path.insert(0, 'lib')
from world_fx import *  # noqa: E402,F403
from world_spells import ICE, shard  # noqa: E402

N = 16
SHARDS = [(-34, 98, 40, 13, -28), (34, 98, 40, 13, 26), (-16, 94, 56, 17, -10), (16, 96, 50, 16, 12),
          (0, 92, 72, 20, 0), (-50, 104, 26, 10, -40), (50, 104, 26, 10, 40)]


def frame(i):
    t = i / (N - 1)
    out = ''
    # the frost mist building and clearing
    out += glow(64, 84, 56, '#dff6ff', 0.7 * bell(t, 0, 1))
    shatter = span(t, 0.68, 1)
    if shatter == 0:
        for k, (x, base, L, w, a) in enumerate(SHARDS):
            g = ease_out(span(t, 0.1 + k * 0.03, 0.42 + k * 0.03))
            if g <= 0:
                continue
            h = L * g
            out += shard(64 + x, base - h / 2 + (1 - g) * 6, h, w * (0.6 + 0.4 * g), a)
        # glints while the ice stands whole
        for k, (x, y) in enumerate(((44, 52), (80, 40), (64, 30), (90, 66))):
            s = bell(t, 0.4 + k * 0.05, 0.7 + k * 0.02)
            if s > 0:
                out += spark(x, y, 10 * s, '#ffffff')
    else:
        r = rng(5)
        for k in range(18):
            a = r.uniform(-170, -10)
            v = r.uniform(30, 60)
            x = 64 + r.uniform(-30, 30) + math.cos(math.radians(a)) * v * shatter
            y = 76 + r.uniform(-20, 10) + math.sin(math.radians(a)) * v * shatter + 70 * shatter * shatter
            out += group(shard(0, 0, r.uniform(8, 14), r.uniform(4, 6), r.uniform(0, 360), 1.5, ICE), x, y,
                         opacity=1 - shatter)
    return out


save(sheet(128, 128, N, frame))
