"""Taking a defensive stance: a glowing blue shield flashes up in front of the stack and rings of light
spread from it."""

import sys

sys.path.insert(0, 'lib')
from world_fx import *  # noqa: E402,F403
from world_icons import shield  # noqa: E402

N = 8


def frame(i):
    t = i / (N - 1)
    out = ''
    up = ease_out(span(t, 0, 0.35))
    fade = span(t, 0.7, 1)
    out += glow(64, 64, 56, '#8fc8ff', 0.6 * bell(t, 0, 1))
    for k in range(2):
        r = span(t, 0.2 + k * 0.2, 0.8 + k * 0.2)
        if 0 < r < 1:
            out += circle(64, 64, 20 + 40 * r).el(fill='none', stroke='#cfe8ff', stroke_width=5 * (1 - r),
                                                  opacity=1 - r)
    if up > 0:
        out += group(shield(2.0, 1.0 + 0.4 * up, '#3f7fd0'), 64, 64, opacity=(0.35 + 0.65 * up) * (1 - fade))
        s = bell(t, 0.25, 0.65)
        if s > 0:
            out += spark(50, 46, 14 * s, '#ffffff') + spark(78, 80, 9 * s, '#ffffff')
    return out


save(sheet(128, 128, N, frame))
