"""The boat location: a little sailing boat tied at the end of a plank jetty; the water at the bottom
meets the lake on the map."""

import sys

sys.path.insert(0, 'lib')
from world_build import *  # noqa: E402,F403

SW = 1.0


def boat():
    # the shallows the jetty stands in, fading in so it joins the lake below
    gid, g = linear([(0, WATER, 0), (0.35, WATER, 0.9), (1, WATER, 1)])
    out = '<defs>%s</defs>' % g
    out += path('M0,50 L0,34 Q12,28 30,30 Q48,27 60,32 L60,50 Z').el(fill='url(#%s)' % gid)
    out += stroke_path('M0,34 Q12,28 30,30 Q48,27 60,32', light(WATER, 0.5), 1, 0.7)
    # jetty planks on posts, running out from the shore at the top left
    for x, y in ((8, 30), (18, 35), (28, 40)):
        out += line([(x, y), (x, y + 8)], INK, 2.2) + line([(x, y), (x, y + 8)], '#6b4a2b', 1)
    deck = poly([(0, 22), (10, 22), (34, 38), (26, 42), (0, 27)])
    out += toon(deck, '#a57a4a', SW, depth=1.5, hi_depth=0.5)
    for t in range(1, 6):
        x = t * 5.5
        out += line([(x, 22 + t * 3), (x - 5, 26 + t * 3)], shade('#a57a4a', 0.35), 0.7)
    # the boat, hull and sail
    hull = path('M30,40 Q44,46 58,38 L55,35 L33,35 Z')
    out += toon(hull, '#8a4a2f', SW, depth=2, hi_depth=0.6)
    out += line([(34, 37), (56, 37)], GOLD, 0.9)
    out += line([(44, 35), (44, 8)], INK, 1.6) + line([(44, 35), (44, 8)], '#8a6238', 0.7)
    sail = path('M45,9 Q54,18 53,32 L45,32 Z')
    out += toon(sail, '#f4f1ea', SW, depth=2, hi_depth=0.5)
    out += toon(path('M43,12 Q37,22 38,31 L43,31 Z'), '#f4f1ea', SW, depth=1.2, hi_depth=0.4)
    out += line([(47, 20), (52, 20)], ROYAL, 1.4)
    out += flag(44, 9, 5, ROYAL, 0.6, trim=None)
    # a mooring rope and ripples
    out += stroke_path('M28,38 Q31,42 34,38', '#d8c08a', 0.8)
    for x, y in ((8, 44), (20, 47), (50, 46)):
        out += stroke_path('M%s,%s q2,-1.5 4,0 q2,1.5 4,0' % (x, y), light(WATER, 0.55), 0.8)
    return out


save(doc(60, 50, boat()))
