"""The auto-battle button, in the speed button's look: a sword inside a dim looping arrow on a round wooden
face (frame 0, off); frame 1, on, is the same lit: a glowing amber face and a bright arrow."""

import math
import sys

sys.path.insert(0, 'lib')
from world_icons import *  # noqa: E402,F403


def loop_arrow(cx, cy, r, colour):
    """An arrow running clockwise round most of a circle, from the top right to its head at the top left."""
    start, end = math.radians(-50), math.radians(235)
    x0, y0 = cx + r * math.cos(start), cy + r * math.sin(start)
    x1, y1 = cx + r * math.cos(end), cy + r * math.sin(end)
    arc = 'M%s,%s A%s,%s 0 1 1 %s,%s' % tuple(fmt(float(v)) for v in (x0, y0, r, r, x1, y1))
    out = stroke_path(arc, INK, 6.4) + stroke_path(arc, colour, 3.6)
    # The head points on along the arc at its end.
    tx, ty = -math.sin(end), math.cos(end)
    nx, ny = math.cos(end), math.sin(end)
    tip = (x1 + tx * 7, y1 + ty * 7)
    a = (x1 + nx * 6, y1 + ny * 6)
    b = (x1 - nx * 6, y1 - ny * 6)
    return out + toon(poly([tip, a, b]), colour, 1.6, depth=0.8, hi_depth=0.4)


def frame(i):
    lit = i == 1
    out = round_button(32, 32, 29, '#eab23a' if lit else WOOD)
    if lit:
        gid, g = radial([(0, '#fff6c8', 0.9), (1, '#fff6c8', 0)], 0.5, 0.5, 0.5)
        out += '<defs>%s</defs>' % g + circle(32, 32, 20).el(fill='url(#%s)' % gid)
    out += loop_arrow(32, 32, 17, '#fffbe8' if lit else '#a5733e')
    out += group(sword(1.6, 24), 32, 32, rotate=40)
    return out


save(sheet(64, 64, 2, frame))
