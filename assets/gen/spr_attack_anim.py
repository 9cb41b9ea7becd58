"""The melee blow: a bright crescent slash sweeps across the target, with a spark where it bites."""

import sys

sys.path.insert(0, 'lib')
from world_fx import *  # noqa: E402,F403

N = 8


def arc(a0, a1, r, width):
    """A crescent between two angles, thick in the middle and pointed at both ends."""
    p_out, p_in = [], []
    steps = 14
    for k in range(steps + 1):
        u = k / steps
        a = math.radians(a0 + (a1 - a0) * u)
        w = width * math.sin(math.pi * u)
        p_out.append((64 + r * math.cos(a), 64 + r * math.sin(a)))
        p_in.append((64 + (r - w) * math.cos(a), 64 + (r - w) * math.sin(a)))
    return poly(p_out + p_in[::-1])


def frame(i):
    t = i / (N - 1)
    out = ''
    head = -150 + 210 * ease_out(span(t, -0.2, 0.6))
    tail = -150 + 210 * ease_in(span(t, 0.15, 0.85))
    if head - tail > 4:
        shape = arc(tail, head, 54, 22)
        out += shape.el(fill='#bfe3ff', stroke=INK, stroke_width=2.5, opacity=0.95)
        out += arc(tail + (head - tail) * 0.3, head, 50, 9).el(fill='#ffffff')
    s = bell(t, 0.25, 0.75)
    if s > 0:
        out += glow(64, 64, 30 * s + 8, '#fff7d0', 0.8 * s)
        out += spark(64, 64, 22 * s, '#ffffff')
        out += rays(64, 64, 12 * s + 4, 26 * s + 8, 8, '#fff3b0', 3, s, rot=22)
    return out


save(sheet(128, 128, N, frame))
