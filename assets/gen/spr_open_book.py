"""The open spell book: a leather cover under two parchment pages, with a plate on a tab over the spine
at its top. The four spell icons sit centred at (152, 110), (408, 110), (152, 278) and (408, 278), each
spell's name and damage written under its icon; the mana is written on the plate, centred on (280, 31)."""

import sys

sys.path.insert(0, 'lib')
from world_svg import *  # noqa: E402,F403

SW = 2.5
SLOTS = ((152, 60), (408, 60), (152, 228), (408, 228))  # in the pages' own frame, 50 px below the tab's top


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
    # a soft spot under each spell
    gid, g = radial([(0, shade(PARCHMENT, 0.1)), (1, PARCHMENT, 0)])
    defs.append(g)
    for x, y in SLOTS:
        out.append(circle(x, y + 4, 62).el(fill='url(#%s)' % gid))
    # an ink flourish in the right page's corner, left of the close button
    out.append(group(stroke_path('M0,0 Q20,-18 40,-6 Q52,2 62,-10', shade(PARCHMENT, 0.4), 2), 480, 350,
                     scale=(-1, 1)))
    # the bookmark ribbon
    out.append(toon(path('M262,372 L262,398 L270,390 L278,398 L278,372 Z'), BLOOD, 1.6, depth=2, hi_depth=1))
    # the tab over the spine, under the cover's top edge, and the plate the mana is written on
    tab = [toon(path('M176,64 L184,8 Q280,0 376,8 L384,64 Z'), '#5a3470', SW, depth=4, hi_depth=2),
           toon(rect(186, 10, 188, 42, 12), '#e3d3a8', 1.6, depth=3, hi_depth=1)]
    pages = group(''.join(out), 0, 50)
    return doc(560, 450, '<defs>%s</defs>%s%s' % (''.join(defs), ''.join(tab), pages))


save(book())
