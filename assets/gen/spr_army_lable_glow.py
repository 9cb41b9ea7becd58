"""The golden glow around the selected army cell."""

import sys

sys.path.insert(0, 'lib')
from world_icons import *  # noqa: E402,F403

def glow():
    out = ''
    for w, op in ((14, 0.12), (10, 0.2), (6, 0.35)):
        out += rect(5, 5, 70, 50, 8).el(fill='none', stroke='#ffd34a', stroke_width=w, opacity=op)
    out += rect(3, 3, 74, 54, 9).el(fill='none', stroke=INK, stroke_width=5)
    out += rect(3, 3, 74, 54, 9).el(fill='none', stroke=GOLD, stroke_width=3)
    out += rect(3, 3, 74, 54, 9).el(fill='none', stroke='#fff3b0', stroke_width=1)
    for cx, cy in ((5, 5), (75, 5), (5, 55), (75, 55)):
        out += spark(cx, cy, 6, '#fff7c8')
    return out


save(doc(80, 60, glow()))
