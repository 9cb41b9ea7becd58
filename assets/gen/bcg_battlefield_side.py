"""What a display wider than the battle view shows beside it: the battlefield's meadow running on under the
same forest edge and hedge, quieter the farther it lies from the field, with nothing on it to tap. Frame 0
lies left of the field (scene x -280 to 0), frame 1 right of it (640 to 920)."""

import sys

sys.path.insert(0, 'lib')
from world_svg import *  # noqa: E402,F403

W, H = 280, 480


def canopy_row(x0, x1, y, seed, colour=FOREST):
    rr = rng(seed)
    blobs = []
    x = x0 - 20
    while x < x1 + 20:
        s = rr.uniform(20, 30)
        blobs.append((x, y + rr.uniform(-8, 8), s))
        x += s * 1.2
    out = ''.join(circle(x, yy, s).el(fill=INK, stroke=INK, stroke_width=4) for x, yy, s in blobs)
    out += ''.join(circle(x, yy, s).el(fill=shade(colour, 0.3)) for x, yy, s in blobs)
    out += ''.join(circle(x - s * 0.15, yy - s * 0.2, s * 0.8).el(fill=colour) for x, yy, s in blobs)
    out += ''.join(circle(x - s * 0.4, yy - s * 0.45, s * 0.28).el(fill=light(colour, 0.2)) for x, yy, s in blobs)
    return out


def side(i):
    """The strip of meadow beside the field, drawn in the field's own coordinates."""
    left = i == 0
    x0 = -W if left else 640
    r = rng(17 + i)
    defs, out = [], []
    g1, g = linear([(0, '#8cc063'), (1, '#6fa64c')])
    defs.append(g)
    out.append(rect(x0, 0, W, H).el(fill='url(#%s)' % g1))
    for y in range(0, H, 60):
        out.append(rect(x0, y, W, 30).el(fill='#ffffff', opacity=0.035))
    gd, g2 = radial([(0, MEADOW_DARK, 0.5), (1, MEADOW_DARK, 0)])
    defs.append(g2)
    for k in range(4):
        x, y = r.uniform(x0, x0 + W), r.uniform(80, 440)
        rx = r.uniform(60, 110)
        out.append(ellipse(x, y, rx, rx * 0.5).el(fill='url(#%s)' % gd))
    # a few tufts, sparser than on the field
    for k in range(22):
        x, y = r.uniform(x0 + 6, x0 + W - 6), r.uniform(70, 460)
        out.append(stroke_path('M%s,%s l-3,-7 M%s,%s l1,-9 M%s,%s l4,-6' % (
            fmt(x), fmt(y), fmt(x + 3), fmt(y), fmt(x + 6), fmt(y)), MEADOW_DARK, 2, 0.6))
    # the forest edge and the hedge run on
    out.append(canopy_row(x0, x0 + W, -4, 30 + i, shade(FOREST, 0.15)))
    out.append(canopy_row(x0, x0 + W, 14, 40 + i))
    out.append(group(canopy_row(x0, x0 + W, 0, 50 + i, '#4f8440'), 0, 494, scale=(1, 0.8)))
    return beside_the_view(defs, out, x0, W, H, left)


save(sheet(W, H, 2, side))
