"""The witch's tower location: a leaning dark tower with a crooked purple spire and sickly green
windows, bats circling."""

import sys

sys.path.insert(0, 'lib')
from world_build import *  # noqa: E402,F403

SW = 1.0
DARK = '#4a4150'


def witch_tower():
    out = ellipse(30, 47, 24, 3.5).el(fill=INK, opacity=0.3)
    out += toon(path(smooth_closed([(10, 48), (14, 41), (30, 38), (46, 41), (50, 48)])), '#4f4a3e', SW,
                depth=1.5, hi_depth=0.5)
    body = path('M21,46 Q20,32 23,20 L37,20 Q40,32 39,46 Z')
    out += toon(body, DARK, SW, depth=3.5, hi_depth=1)
    out += bricks(22, 21, 16, 24, SW, colour=shade(DARK, 0.35), rows=5, seed=9)
    # a side turret
    out += toon(rect(36, 27, 8, 12, 1), DARK, SW, depth=1.5, hi_depth=0.5)
    out += toon(path('M35,28 Q40,23 42,17 Q43,23 46,28 Z'), WITCH, SW, depth=1.5, hi_depth=0.4)
    spire = path('M18,22 Q26,16 28,8 Q30,2 36,1 Q32,6 33,11 Q35,17 42,22 Z')
    out += toon(spire, WITCH, SW, depth=3, hi_depth=0.8)
    for x, y in ((27, 25), (28, 33), (39, 32)):
        out += flat(path('M%s,%s l0,-2.5 q1.5,-2 3,0 l0,2.5 z' % (x, y + 3)), '#b8f06a', 0.8)
    out += flat(path('M26,46 L26,40 Q29,37 32,40 L32,46 Z'), '#1d1420', 0.8)
    # bats
    for x, y, s in ((9, 10, 1), (50, 6, 0.8), (47, 15, 0.7)):
        out += group(path('M-4,0 Q-2,-2 0,0 Q2,-2 4,0 Q2,1 0,1.5 Q-2,1 -4,0 Z').el(fill='#1d1420'), x, y, s)
    gid, g = radial([(0, '#b58ae0', 0.45), (1, '#b58ae0', 0)])
    return '<defs>%s</defs>' % g + circle(30, 12, 18).el(fill='url(#%s)' % gid) + out


save(doc(60, 50, witch_tower()))
