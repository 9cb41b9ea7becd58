"""The mine location: a timbered shaft mouth in a rocky knoll, with a cart of ore on its rails."""

import sys

sys.path.insert(0, 'lib')
from world_build import *  # noqa: E402,F403

SW = 1.0


def mine():
    out = ellipse(30, 47, 28, 3.5).el(fill=INK, opacity=0.2)
    hill = path(smooth_closed([(2, 48), (4, 30), (14, 16), (28, 8), (44, 12), (54, 24), (58, 48)]))
    out += toon(hill, ROCK, SW, depth=5, hi_depth=1.5)
    out += line([(10, 30), (15, 25)], shade(ROCK, 0.45), 1) + line([(46, 20), (50, 27)], shade(ROCK, 0.45), 1)
    # the shaft mouth and its timber frame
    out += flat(path('M20,47 L20,30 Q28,22 36,30 L36,47 Z'), '#1d1612', SW)
    out += toon(rect(18, 27, 4, 21, 0.5), '#8a6238', SW, depth=1.2, hi_depth=0.4)
    out += toon(rect(34, 27, 4, 21, 0.5), '#8a6238', SW, depth=1.2, hi_depth=0.4)
    out += toon(rect(16, 24, 24, 4.5, 0.5), '#8a6238', SW, depth=1.2, hi_depth=0.4)
    out += flat(circle(28, 20, 2.2), '#f2c14e', 0.8)
    # rails running out of the mine
    out += line([(23, 46), (14, 49)], INK, 1.2) + line([(33, 46), (42, 49)], INK, 1.2)
    for t in range(3):
        out += line([(21 - t * 2.5, 46.5 + t), (35 + t * 2.5, 46.5 + t)], '#6b4a2b', 1)
    # the ore cart with a glint of gold
    out += toon(poly([(40, 36), (55, 36), (53, 44), (42, 44)]), IRON, SW, depth=1.6, hi_depth=0.5)
    out += flat(circle(44, 45, 2), INK, 0) + flat(circle(51, 45, 2), INK, 0)
    for cx, cy in ((43.5, 35.5), (47.5, 34.5), (51.5, 35.5)):
        out += toon(circle(cx, cy, 2.4), GOLD, 0.8, depth=0.8, hi_depth=0.4)
    out += spark(47, 31, 2.6)
    # a pickaxe leaning on the frame
    out += line([(11, 47), (17, 33)], INK, 2) + line([(11, 47), (17, 33)], '#a57a4a', 1)
    out += path('M12,33 Q17,30 22,34 Q17,32 12,33 Z').el(fill=IRON, stroke=INK, stroke_width=0.8)
    return out


save(doc(60, 50, mine()))
