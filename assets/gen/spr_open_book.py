"""The open spell book: a leather cover under two parchment pages. The four spell icons sit centred at
(152, 60), (408, 60), (152, 228) and (408, 228); the mana is written on the plate at the lower left, its
letters' top-left corner at (30, 310), 60 px high."""

import sys

sys.path.insert(0, 'lib')
from world_svg import *  # noqa: E402,F403

SW = 2.5
SLOTS = ((152, 60), (408, 60), (152, 228), (408, 228))


def book():
    defs, out = [], []
    out.append(ellipse(280, 388, 250, 12).el(fill=INK, opacity=0.3))
    # the leather cover showing round the pages
    cover = path('M14,14 Q140,2 280,18 Q420,2 546,14 L552,380 Q420,368 280,386 Q140,368 8,380 Z')
    out.append(toon(cover, '#5a3470', SW, depth=10, hi_depth=3))
    for x, y in ((22, 24), (538, 24), (20, 368), (540, 368)):
        out.append(toon(circle(x, y, 7), GOLD, 1.6, depth=2, hi_depth=1))
    # the pages, each bowing into the gutter
    gp, g = linear([(0, '#e6d6ae'), (0.12, PARCHMENT), (0.8, PARCHMENT), (1, '#dccb9f')], 0, 0, 1, 0)
    gq, g2 = linear([(0, '#dccb9f'), (0.2, PARCHMENT), (0.88, PARCHMENT), (1, '#e6d6ae')], 0, 0, 1, 0)
    defs += [g, g2]
    left = path('M30,24 Q150,12 278,30 L278,376 Q150,360 26,370 Z')
    right = path('M282,30 Q410,12 530,24 L534,370 Q410,360 282,376 Z')
    for pg, gid in ((left, gp), (right, gq)):
        # the stacked page edges below each page
        out.append(group(pg.el(fill='#d8c69a', stroke=INK, stroke_width=1.5), 0, 5))
        out.append(pg.el(fill='url(#%s)' % gid))
        out.append(pg.el(fill='none', stroke=INK, stroke_width=2))
    out.append(line([(280, 30), (280, 376)], shade(PARCHMENT, 0.35), 3))
    # a soft spot and a ruled line for each spell
    gid, g = radial([(0, shade(PARCHMENT, 0.1)), (1, PARCHMENT, 0)])
    defs.append(g)
    for x, y in SLOTS:
        out.append(circle(x, y + 4, 62).el(fill='url(#%s)' % gid))
        out.append(line([(x - 70, y + 58), (x + 70, y + 58)], shade(PARCHMENT, 0.2), 2))
    # an ink flourish in the right page's corner, left of the close button
    out.append(group(stroke_path('M0,0 Q20,-18 40,-6 Q52,2 62,-10', shade(PARCHMENT, 0.4), 2), 480, 350,
                     scale=(-1, 1)))
    # the plate the mana is written on, at the lower left
    out.append(toon(rect(20, 312, 220, 60, 12), '#e3d3a8', 1.6, depth=3, hi_depth=1))
    # the bookmark ribbon
    out.append(toon(path('M262,372 L262,398 L270,390 L278,398 L278,372 Z'), BLOOD, 1.6, depth=2, hi_depth=1))
    return doc(560, 400, '<defs>%s</defs>%s' % (''.join(defs), ''.join(out)))


save(book())
