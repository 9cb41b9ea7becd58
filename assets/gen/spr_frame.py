"""The duel frame: a carved wooden frame with gold corners around a soft window; the game draws a
health bar in the dark slot across its top (y 10 to 30) and the stack at its centre."""

import sys

sys.path.insert(0, 'lib')
from world_svg import *  # noqa: E402,F403

SW = 2.0


def frame():
    defs, out = [], []
    # the window the stack is shown in: sky fading to a grassy floor
    gw, g = linear([(0, '#cfe6f0'), (0.62, '#eef2dc'), (0.63, '#9cc972'), (1, '#6fa64c')])
    defs.append(g)
    out.append(rect(12, 38, 176, 190, 10).el(fill='url(#%s)' % gw))
    gs, g2 = radial([(0, '#2b2118', 0.25), (1, '#2b2118', 0)])
    defs.append(g2)
    out.append(ellipse(100, 178, 60, 14).el(fill='url(#%s)' % gs))
    # the wooden frame itself: an outer board with the window cut out
    board = path('M4,4 L196,4 Q198,4 198,8 L198,232 Q198,236 194,236 L6,236 Q2,236 2,232 L2,8 Q2,4 4,4 Z '
                 'M22,38 Q12,38 12,48 L12,218 Q12,228 22,228 L178,228 Q188,228 188,218 L188,48 Q188,38 178,38 Z')
    out.append('<path d="%s" fill="%s" fill-rule="evenodd"/>' % (board.a['d'], WOOD))
    out.append('<g fill-rule="evenodd">%s</g>' % crescent(board, shade(WOOD, 0.3), -3, -4))
    out.append('<g fill-rule="evenodd">%s</g>' % crescent(board, light(WOOD, 0.3), 2, 2, 0.9))
    out.append(board.el(fill='none', stroke=INK, stroke_width=SW, fill_rule='evenodd'))
    # a gold bead just inside the window
    out.append(rect(15, 41, 170, 184, 8).el(fill='none', stroke=GOLD, stroke_width=3))
    out.append(rect(13, 39, 174, 188, 9).el(fill='none', stroke=INK, stroke_width=1.5))
    out.append(rect(17, 43, 166, 180, 7).el(fill='none', stroke=INK, stroke_width=1))
    # the slot for the health bar, full width
    out.append(rect(0, 9, 200, 22, 3).el(fill='#2b2118'))
    out.append(line([(3, 31), (197, 31)], light(WOOD, 0.25), 1.5))
    # gold corner pieces
    for cx, cy, sx, sy in ((10, 40, 1, 1), (190, 40, -1, 1), (10, 228, 1, -1), (190, 228, -1, -1)):
        leaf = path('M0,0 L22,0 Q14,4 10,10 Q4,14 0,22 Z')
        out.append(group(toon(leaf, GOLD, 1.6, depth=3, hi_depth=1), cx, cy, scale=(sx, sy)))
    # a crest on the bottom rail
    out.append(toon(path('M88,226 L112,226 L112,234 Q112,240 100,240 Q88,240 88,234 Z'), GOLD, 1.6, depth=3,
                    hi_depth=1))
    out.append(toon(poly(star_points(100, 232, 4.5, 2)), ROYAL, 1, depth=0, hi_depth=0))
    # rivets along the sides
    for y in (70, 110, 150, 190):
        for x in (7, 193):
            out.append(flat(circle(x, y, 2), GOLD, 1))
    return doc(200, 240, '<defs>%s</defs>%s' % (''.join(defs), ''.join(out)))


save(frame())
