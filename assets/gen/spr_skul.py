"""The skull shrine location: a great stone skull on a bone-strewn mound, candles at its feet."""

import sys

sys.path.insert(0, 'lib')
from world_build import *  # noqa: E402,F403

SW = 1.0


def shrine():
    out = ellipse(30, 47, 26, 3.5).el(fill=INK, opacity=0.25)
    out += toon(path(smooth_closed([(6, 48), (10, 40), (30, 37), (50, 40), (54, 48)])), '#6d6555', SW, depth=1.5,
                hi_depth=0.5)
    skull = path('M16,30 Q14,8 30,7 Q46,8 44,30 Q44,34 40,35 L40,41 L20,41 L20,35 Q16,34 16,30 Z')
    out += toon(skull, BONE, SW, depth=3.5, hi_depth=1)
    for x in (18.5, 32.5):
        out += flat(path('M%s,24 Q%s,18 %s,18 Q%s,18 %s,24 Q%s,29 %s,24 Z' % (
            x, x, x + 4.5, x + 9, x + 9, x + 4.5, x)), '#241a22', 0.8)
        out += circle(x + 4.5, 23, 1.3).el(fill='#9fc47a')
    out += flat(poly([(30, 27), (28, 32), (32, 32)]), '#241a22', 0.7)
    for x in (23, 27, 31, 35):
        out += line([(x, 35), (x, 40)], shade(BONE, 0.45), 0.8)
    out += line([(24, 13), (27, 17)], shade(BONE, 0.4), 0.7)
    # crossed bones and candles
    for a, b in (((6, 46), (18, 41)), ((7, 41), (17, 46))):
        out += line([a, b], INK, 2.6) + line([a, b], BONE, 1.2)
    for x, h in ((44, 6), (49, 4.5), (53, 5.5)):
        out += toon(rect(x - 1.3, 46 - h, 2.6, h, 0.3), '#efe3c2', 0.7, depth=0.6, hi_depth=0)
        out += path('M%s,%s q-1.2,-1.5 0,-3.2 q1.2,1.7 0,3.2 z' % (x, 46 - h)).el(fill='#f2a03a',
                                                                             stroke=INK, stroke_width=0.5)
        out += circle(x, 44.5 - h, 2.2).el(fill='#f2c14e', opacity=0.3)
    return out


save(doc(60, 50, shrine()))
