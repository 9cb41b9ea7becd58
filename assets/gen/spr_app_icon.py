"""The game's icon: the blue-roofed castle under a golden crown, on a sky tile with a green hill."""

import sys

sys.path.insert(0, 'lib')
from world_build import *  # noqa: E402,F403
from world_people import crown  # noqa: E402


def icon():
    defs, out = [], []
    sky, g = linear([(0, '#6fb0e8'), (1, '#cfe8f4')])
    defs.append(g)
    tile = rect(4, 4, 248, 248, 44)
    out.append(tile.el(fill='url(#%s)' % sky))
    cid = uid('c')
    inner = []
    inner.append(circle(60, 70, 22).el(fill='#ffffff', opacity=0.7) + circle(84, 62, 26).el(fill='#ffffff', opacity=0.7))
    inner.append(toon(path('M-10,262 Q30,190 128,196 Q226,190 266,262 Z'), MEADOW, 4, depth=10, hi_depth=3))
    inner.append(group(human_castle(2.6), 128 - 110 * 0.9, 52, scale=0.9))
    out.append('<clipPath id="%s">%s</clipPath><g clip-path="url(#%s)">%s</g>' % (cid, tile.el(), cid, ''.join(inner)))
    out.append(group(crown(0, 0, 64, 3), 128, 54))
    out.append(tile.el(fill='none', stroke=INK, stroke_width=6))
    out.append(rect(12, 12, 232, 232, 38).el(fill='none', stroke=GOLD, stroke_width=4, opacity=0.9))
    return doc(256, 256, '<defs>%s</defs>%s' % (''.join(defs), ''.join(out)))


save(icon())
