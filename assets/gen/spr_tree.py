"""The great old tree location: a broad ancient oak with a root-door and a hollow."""

import sys

sys.path.insert(0, 'lib')
from world_build import *  # noqa: E402,F403

SW = 1.0


def great_tree():
    out = ellipse(30, 47, 27, 3.5).el(fill=INK, opacity=0.22)
    bark = '#7a5a3a'
    trunk = path('M18,48 Q24,44 24,36 L23,24 L37,24 L36,36 Q36,44 43,48 Q36,46 33,47 Q30,45 27,47 Q23,46 18,48 Z')
    out += toon(trunk, bark, SW, depth=3, hi_depth=1)
    out += line([(27, 30), (26, 42)], shade(bark, 0.35), 0.8) + line([(33, 28), (34, 40)], shade(bark, 0.35), 0.8)
    out += flat(path('M27.5,47 L27.5,40 Q30,37 32.5,40 L32.5,47 Z'), '#2a1d14', 0.8)
    out += circle(31.6, 43.6, 0.5).el(fill=GOLD)
    # the crown: many rounded masses joined into one
    blobs = [(30, 15, 15), (16, 20, 11), (44, 20, 11), (22, 9, 10), (39, 9, 10), (9, 27, 7), (51, 27, 7),
             (30, 24, 11)]
    out += ''.join(circle(x, y, s).el(fill=INK, stroke=INK, stroke_width=2) for x, y, s in blobs)
    out += ''.join(circle(x, y, s).el(fill=shade(FOREST, 0.3)) for x, y, s in blobs)
    out += ''.join(circle(x - s * 0.15, y - s * 0.2, s * 0.8).el(fill=FOREST) for x, y, s in blobs)
    out += ''.join(circle(x - s * 0.4, y - s * 0.42, s * 0.3).el(fill=light(FOREST, 0.25)) for x, y, s in blobs)
    # apples of gold hint at the tree's gift
    for x, y in ((18, 18), (36, 12), (46, 24), (26, 24)):
        out += flat(circle(x, y, 1.6), '#f2c14e', 0.7)
    # a hollow with glowing eyes of an owl
    out += flat(ellipse(31, 30, 3, 3.6), '#2a1d14', 0.8)
    return out


save(doc(60, 50, great_tree()))
