"""A stack's death: a puff of grey smoke bursts and thins while a pale soul wisp rises out of it and fades."""

import sys

sys.path.insert(0, 'lib')
from world_fx import *  # noqa: E402,F403

N = 8


def wisp(x, y, s, opacity):
    d = 'M0,-12 Q9,-12 9,-2 Q9,8 3,12 Q4,18 -2,24 Q0,16 -5,12 Q-9,6 -9,-2 Q-9,-12 0,-12 Z'
    body = group(path(d).el(fill='#e8f4ff', stroke=INK, stroke_width=1.6), scale=s)
    body += circle(-3 * s, -3 * s, 1.4 * s).el(fill=INK) + circle(3 * s, -3 * s, 1.4 * s).el(fill=INK)
    return glow(x, y, 20 * s, '#cfe8ff', 0.6 * opacity) + group(body, x, y, opacity=opacity)


def frame(i):
    t = i / (N - 1)
    out = ''
    b = ease_out(span(t, 0, 0.6))
    fade = span(t, 0.35, 1)
    for k, (dx, dy) in enumerate(((-16, 8), (16, 10), (0, -4), (-8, 16), (10, 18))):
        out += puff(48 + dx * (0.6 + b), 58 + dy * 0.6 - 10 * t, 8 + 12 * b, '#b7b0a6', (1 - fade) * 0.95, k + 3)
    s = span(t, 0.25, 1)
    if s > 0:
        out += wisp(48 + 4 * math.sin(s * 6), 52 - 40 * ease_out(s), 0.9 + 0.3 * s, 1 - span(t, 0.75, 1))
    return out


save(sheet(96, 96, N, frame))
