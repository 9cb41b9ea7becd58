"""The mystery hut location: a crooked hut under a patched purple roof, its windows glowing."""

import sys

sys.path.insert(0, 'lib')
from world_build import *  # noqa: E402,F403

SW = 1.0


def hut():
    out = ellipse(30, 47, 26, 3.5).el(fill=INK, opacity=0.22)
    # smoke curling from the chimney in lilac puffs
    for x, y, s in ((41, 9, 3), (44, 5, 2.4), (47, 2.5, 1.8)):
        out += flat(circle(x, y, s), '#cdb8e6', 0.8, opacity=0.9)
    out += toon(poly([(37, 20), (42, 20), (42, 10), (37, 11)]), ROCK, SW, depth=1.2, hi_depth=0)
    walls = poly([(12, 47), (14, 26), (46, 24), (48, 47)])
    out += toon(walls, '#8a6a4a', SW, depth=4, hi_depth=1)
    for y in (31, 37, 43):
        out += line([(14, y), (46, y - 0.8)], shade('#8a6a4a', 0.3), 0.7)
    roof = path('M6,28 Q18,22 29,6 Q33,4 35,8 Q44,20 54,27 Q42,31 30,29 Q18,31 6,28 Z')
    out += toon(roof, WITCH, SW, depth=4, hi_depth=1)
    out += flat(poly([(20, 20), (26, 18), (25, 24), (19, 25)]), '#8a5fb0', 0.7)
    out += flat(poly([(36, 16), (41, 19), (38, 22)]), '#4f2f6c', 0.7)
    # a round door and two glowing windows
    out += toon(path('M26,47 L26,38 Q30,33 34,38 L34,47 Z'), '#4f3a5e', SW, depth=1.5, hi_depth=0.5)
    out += circle(32.5, 42, 0.6).el(fill=GOLD)
    for x in (17, 39):
        out += flat(circle(x + 2.5, 35, 2.8), '#b8f06a', SW)
        out += circle(x + 2.5, 35, 4.6).el(fill='#b8f06a', opacity=0.25)
    # a sign with a question mark
    out += line([(52, 47), (52, 36)], INK, 1.8) + line([(52, 47), (52, 36)], '#a57a4a', 0.8)
    out += toon(rect(48, 34, 9, 7, 1), PARCHMENT, 0.8, depth=1, hi_depth=0)
    out += text(52.5, 40, '?', 6.5, WITCH, None, 0)
    return out


save(doc(60, 50, hut()))
