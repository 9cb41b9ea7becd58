"""The mill location: a farm yard with a windmill; the turning sails (spr_fan) are drawn by the game on
the hub at (60, 38)."""

import sys

sys.path.insert(0, 'lib')
from world_build import *  # noqa: E402,F403

SW = 1.0
HUB = (60, 38)


def mill():
    out = ellipse(42, 56, 38, 4).el(fill=INK, opacity=0.2)
    # a fenced yard with sacks of flour
    for x in range(4, 40, 6):
        out += line([(x, 57), (x, 50)], INK, 2.2) + line([(x, 57), (x, 50)], '#a57a4a', 1)
    out += line([(3, 52), (40, 52)], INK, 2.2) + line([(3, 52), (40, 52)], '#a57a4a', 1)
    # the miller's cottage
    out += gable_house(6, 51, 30, 18, 14, SW, window_at=0.74, door_at=0.36, chimney=True, seed=2)
    for x, y in ((38, 56), (43, 57)):
        out += toon(path('M%s,%s q-4,0 -4,-4 q0,-3 3,-4 l2,-1 l2,1 q3,1 3,4 q0,4 -4,4 z' % (x, y)), '#efe3c2',
                    SW * 0.8, depth=1.2, hi_depth=0.5)
    # the mill tower, tapering up to the cap that carries the sails
    body = poly([(48, 58), (72, 58), (67.5, 38), (52.5, 38)])
    out += toon(body, '#e8d9b5', SW, depth=3.2, hi_depth=1)
    out += bricks(50, 40, 20, 17, SW, colour=shade('#e8d9b5', 0.25), rows=3, seed=7)
    out += door(57, 48, 6, 10, SW * 0.8, studs=False)
    cap = path('M50.5,42 Q51,29 60,28 Q69,29 69.5,42 Z')
    out += toon(cap, ROOF_RED, SW, depth=2.5, hi_depth=0.8)
    # the axle housing the sails turn on
    out += flat(circle(HUB[0], HUB[1], 3), '#6b4a2b', SW)
    return out


save(doc(80, 60, mill()))
