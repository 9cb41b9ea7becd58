"""What a display wider than the castle view shows beside it: the courtyard's sky, hills, curtain wall and
meadow running on, quieter the farther they lie from the view, with nothing on them to tap (the army strip
runs on over its bottom, spr_castle_bot_side). The build screen draws it darkened, as its backdrop. Frame 0
lies left of the view (scene x -280 to 0), frame 1 right of it (640 to 920)."""

import sys

sys.path.insert(0, 'lib')
from world_build import *  # noqa: E402,F403

W, H = 280, 480
SW = 2.0


def side(i):
    left = i == 0
    x0 = -W if left else 640
    x1 = x0 + W
    r = rng(71 + i)
    defs, out = [], []
    sky, g = linear([(0, '#8fc3e8'), (0.6, '#cde6f2'), (1, '#f2ead2')])
    defs.append(g)
    out.append(rect(x0, 0, W, 200).el(fill='url(#%s)' % sky))
    for cx, cy, s in ((x0 + 90, 46, 0.8), (x0 + 210, 24, 0.6)):
        blob = ''.join(circle(cx + dx * s, cy + dy * s, rr * s).el(fill='#ffffff') for dx, dy, rr in (
            (-26, 2, 14), (-8, -6, 20), (14, -2, 16), (30, 4, 11)))
        out.append(group(blob, opacity=0.8))
    # the far and the near hills, from where the view's own leave off
    if left:
        far = 'M%s,130 Q%s,104 %s,126 Q%s,100 0,150 L0,220 L%s,220 Z' % (x0, x0 + 80, x0 + 150, x0 + 230, x0)
        mid = 'M%s,160 Q%s,134 %s,150 Q%s,140 0,170 L0,240 L%s,240 Z' % (x0, x0 + 90, x0 + 170, x0 + 240, x0)
    else:
        far = 'M640,110 Q%s,96 %s,118 Q%s,92 %s,120 L%s,220 L640,220 Z' % (x0 + 60, x0 + 130, x0 + 210, x1, x1)
        mid = 'M640,140 Q%s,126 %s,150 Q%s,132 %s,156 L%s,240 L640,240 Z' % (x0 + 70, x0 + 150, x0 + 220, x1, x1)
    out.append(path(far).el(fill='#9dbfb8'))
    out.append(path(mid).el(fill='#86b06a'))
    # the curtain wall runs on from the view's corner towers
    if left:
        out.append(wall(x0 - 10, 214, W + 12, 38, SW, seed=72))
    else:
        out.append(wall(638, 206, W + 12, 36, SW, seed=73))
    ground, g2 = linear([(0, '#8cc063'), (0.5, MEADOW), (1, MEADOW_DARK)])
    defs.append(g2)
    top = 212 if left else 204
    out.append(path('M%s,%s L%s,%s L%s,480 L%s,480 Z' % (x0, top, x1, top, x1, x0)).el(fill='url(#%s)' % ground))
    out.append(line([(x0, top), (x1, top)], INK, 2, 0.5))
    for k in range(34):
        x, y = r.uniform(x0 + 6, x1 - 6), r.uniform(230, 470)
        out.append(stroke_path('M%s,%s l-3,-7 M%s,%s l1,-9 M%s,%s l4,-6' % (
            fmt(x), fmt(y), fmt(x + 3), fmt(y), fmt(x + 6), fmt(y)), MEADOW_DARK, 2, 0.7))
    # a few trees along the wall, like those framing the courtyard
    for cx, base, s in ((x0 + 70, 300, 24), (x0 + 190, 280, 20), (x0 + 140, 440, 26)):
        out.append(ellipse(cx + 6, base, s, s * 0.3).el(fill=INK, opacity=0.2))
        out.append(toon(rect(cx - s * 0.15, base - s * 0.9, s * 0.3, s * 0.9, 2), '#6b4a2b', SW, depth=3,
                        hi_depth=1))
        parts = ((0, -0.3, 0.8), (-0.5, 0.1, 0.6), (0.5, 0.1, 0.6))
        crown = ''.join(circle(cx + dx * s, base - s * 1.3 + dy * s, rr * s).el(fill=INK, stroke=INK, stroke_width=4)
                        for dx, dy, rr in parts)
        crown += ''.join(circle(cx + dx * s, base - s * 1.3 + dy * s, rr * s).el(fill=shade(FOREST, 0.25))
                         for dx, dy, rr in parts)
        crown += ''.join(circle(cx + dx * s - 3, base - s * 1.3 + dy * s - 4, rr * s * 0.82).el(fill='#4f8440')
                         for dx, dy, rr in parts)
        out.append(crown)
    return beside_the_view(defs, out, x0, W, H, left)


save(sheet(W, H, 2, side))
