"""The battlefield: a meadow seen from above with a forest edge at the top. The armies' columns (x 15 to
135 and 505 to 625) are kept clear; the middle is calm since the duel frames are drawn over it."""

import sys

sys.path.insert(0, 'lib')
from world_svg import *  # noqa: E402,F403


def canopy_row(y, r, seed, colour=FOREST):
    rr = rng(seed)
    blobs = []
    x = -20
    while x < 660:
        s = rr.uniform(20, 30)
        blobs.append((x, y + rr.uniform(-8, 8), s))
        x += s * 1.2
    out = ''.join(circle(x, yy, s).el(fill=INK, stroke=INK, stroke_width=4) for x, yy, s in blobs)
    out += ''.join(circle(x, yy, s).el(fill=shade(colour, 0.3)) for x, yy, s in blobs)
    out += ''.join(circle(x - s * 0.15, yy - s * 0.2 * r, s * 0.8).el(fill=colour) for x, yy, s in blobs)
    out += ''.join(circle(x - s * 0.4, yy - s * 0.45 * r, s * 0.28).el(fill=light(colour, 0.2)) for x, yy, s in blobs)
    return out


def field():
    r = rng(9)
    defs, out = [], []
    g1, g = linear([(0, '#8cc063'), (1, '#6fa64c')])
    defs.append(g)
    out.append(rect(0, 0, 640, 480).el(fill='url(#%s)' % g1))
    # soft mowing bands across the meadow
    for i in range(0, 480, 60):
        out.append(rect(0, i, 640, 30).el(fill='#ffffff', opacity=0.035))
    # broad sunlit and shaded patches
    gd, g2 = radial([(0, MEADOW_DARK, 0.5), (1, MEADOW_DARK, 0)])
    gl, g3 = radial([(0, '#a8d37a', 0.55), (1, '#a8d37a', 0)])
    defs += [g2, g3]
    for i in range(14):
        x, y = r.uniform(0, 640), r.uniform(40, 480)
        rx = r.uniform(60, 130)
        out.append(ellipse(x, y, rx, rx * 0.5).el(fill='url(#%s)' % (gd if i % 2 else gl)))
    # the trampled ground where the armies meet
    gm, g4 = radial([(0, '#b89a64', 0.55), (0.7, '#b89a64', 0.25), (1, '#b89a64', 0)])
    defs.append(g4)
    out.append(ellipse(320, 250, 230, 120).el(fill='url(#%s)' % gm))
    # each army's side of the field: a faint worn strip under its column
    for x in (75, 565):
        out.append(ellipse(x, 225, 58, 200).el(fill='#5d9440', opacity=0.18))
    # tufts and flowers, sparse and away from the columns' centres
    for i in range(90):
        x, y = r.uniform(10, 630), r.uniform(60, 470)
        if r.random() < 0.75:
            out.append(stroke_path('M%s,%s l-3,-7 M%s,%s l1,-9 M%s,%s l4,-6' % (
                fmt(x), fmt(y), fmt(x + 3), fmt(y), fmt(x + 6), fmt(y)), MEADOW_DARK, 2, 0.7))
        else:
            col = r.choice(['#f6efd9', '#f2d04a', '#e98aa6'])
            for k in range(3):
                out.append(circle(x + r.uniform(-6, 6), y + r.uniform(-4, 4), 2.4).el(
                    fill=col, stroke=shade(MEADOW_DARK, 0.2), stroke_width=1))
    # a few stones at the edges
    for x, y, s in ((150, 430, 9), (480, 445, 7), (310, 462, 8), (620, 410, 6), (18, 450, 7)):
        out.append(toon(path(smooth_closed(blob_points(x, y, s * 1.3, s, 6, 0.15, r))), ROCK, 2,
                        depth=s * 0.4, hi_depth=s * 0.15))
    # the forest edge along the top, two rows deep
    out.append(canopy_row(-4, 1, 3, shade(FOREST, 0.15)))
    out.append(canopy_row(14, 1, 4))
    # a low hedge along the bottom
    out.append(group(canopy_row(0, 1, 5, '#4f8440'), 0, 494, scale=(1, 0.8)))
    # a gentle vignette to hold the eye in the middle
    gv, g5 = radial([(0.6, '#2b2118', 0), (1, '#2b2118', 0.28)], 0.5, 0.5, 0.75)
    defs.append(g5)
    out.append(rect(0, 0, 640, 480).el(fill='url(#%s)' % gv))
    return doc(640, 480, '<defs>%s</defs>%s' % (''.join(defs), ''.join(out)))


save(field())
