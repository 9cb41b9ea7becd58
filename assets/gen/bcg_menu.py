"""The menu backdrop: the kingdom at morning, the castle on its hill above a river valley, villages,
woods and far mountains; the lower middle stays calm meadow for the buttons."""

import sys

sys.path.insert(0, 'lib')
from world_build import *  # noqa: E402,F403

W, H = 1280, 720


def tree(cx, base, s, colour=FOREST):
    out = toon(rect(cx - s * 0.14, base - s * 0.9, s * 0.28, s * 0.9, 2), '#6b4a2b', 2, depth=2, hi_depth=0)
    parts = ((0, -1.45, 0.78), (-0.48, -1.05, 0.6), (0.5, -1.05, 0.6))
    out += ''.join(circle(cx + dx * s, base + dy * s, r * s).el(fill=INK, stroke=INK, stroke_width=5)
                   for dx, dy, r in parts)
    out += ''.join(circle(cx + dx * s, base + dy * s, r * s).el(fill=shade(colour, 0.25)) for dx, dy, r in parts)
    out += ''.join(circle(cx + dx * s - r * s * 0.14, base + dy * s - r * s * 0.18, r * s * 0.82).el(fill=colour)
                   for dx, dy, r in parts)
    out += ''.join(circle(cx + dx * s - r * s * 0.38, base + dy * s - r * s * 0.4, r * s * 0.28).el(
        fill=light(colour, 0.2)) for dx, dy, r in parts)
    return out


def cloud(cx, cy, s):
    parts = ((-40, 6, 22), (-12, -10, 32), (22, -4, 26), (50, 8, 18), (6, 10, 24))
    out = ''.join(circle(cx + dx * s, cy + dy * s, r * s).el(fill='#ffffff') for dx, dy, r in parts)
    out += ellipse(cx, cy + 18 * s, 70 * s, 8 * s).el(fill='#dceef8')
    return group(out, opacity=0.92)


def menu():
    r = rng(3)
    defs, out = [], []
    sky, g = linear([(0, '#7db8e6'), (0.55, '#cfe7f3'), (1, '#f6ecd0')])
    defs.append(g)
    out.append(rect(0, 0, W, H).el(fill='url(#%s)' % sky))
    sun, g2 = radial([(0, '#fff6c8', 0.95), (0.35, '#fff0b0', 0.6), (1, '#fff0b0', 0)])
    defs.append(g2)
    out.append(circle(1040, 120, 200).el(fill='url(#%s)' % sun))
    out.append(circle(1040, 120, 48).el(fill='#fff4c4'))
    for cx, cy, s in ((180, 90, 1.3), (560, 60, 1.0), (860, 150, 0.8), (1200, 250, 0.9), (360, 200, 0.7)):
        out.append(cloud(cx, cy, s))
    # far mountains, hazy
    far = path('M0,330 L90,250 L150,290 L250,190 L340,280 L420,240 L520,300 L640,220 L760,300 L880,230 '
               'L980,290 L1100,210 L1200,280 L1280,250 L1280,420 L0,420 Z')
    out.append(far.el(fill='#a9c3cf'))
    out.append(path('M250,190 L272,214 L262,212 L252,224 L240,208 L230,212 Z').el(fill='#f4f6f8'))
    out.append(path('M1100,210 L1122,232 L1110,230 L1100,242 L1090,228 L1080,232 Z').el(fill='#f4f6f8'))
    # rolling hills, back to front; their sides and foot run past the picture, so that only their tops
    # are outlined, never the picture's edges
    beyond = ' L1300,%d L1300,740 L-20,740 L-20,%d Z'
    hills = [('M0,380 Q200,300 420,350 Q640,290 860,340 Q1080,300 1280,340' + beyond % (340, 380), '#94c06a'),
             ('M0,450 Q220,380 470,420 Q700,380 900,410 Q1100,380 1280,420' + beyond % (420, 450), '#86b55c'),
             ('M0,560 Q300,480 640,520 Q980,480 1280,540' + beyond % (540, 560), MEADOW)]
    for d, c in hills[:2]:
        out.append(toon(path(d), c, 2.5, depth=0, hi_depth=3))
    # the castle's hill, its foot hidden by the nearest meadow
    out.append(toon(path('M170,640 Q230,420 470,360 Q690,400 740,640 Z'), '#8cbc62', 2.5,
                    depth=10, hi_depth=3))
    out.append(toon(path(hills[2][0]), hills[2][1], 2.5, depth=0, hi_depth=3))
    # the river winding out of the hills
    river = 'M760,398 Q700,430 760,470 Q840,510 740,560 Q640,620 700,720'
    out.append(stroke_path(river, INK, 44) + stroke_path(river, WATER_DARK, 40) + stroke_path(river, WATER, 28))
    out.append(stroke_path('M748,470 q10,-4 20,0 M730,560 q10,-4 20,0 M690,650 q10,-4 20,0', light(WATER, 0.5), 3))
    # the castle on its hill at the left of centre
    out.append(group(human_castle(2.0), 330, 196, scale=1.2))
    # a road up to the gate
    road = 'M462,426 Q420,470 470,520 Q540,580 480,720'
    out.append(stroke_path(road, shade(ROAD, 0.25), 30, 0.6) + stroke_path(road, ROAD, 22))
    # a village across the river
    for x, base, w, roof in ((880, 452, 46, THATCH), (940, 462, 40, ROOF_RED), (1000, 448, 50, THATCH),
                             (1058, 458, 38, ROOF_RED)):
        out.append(gable_house(x, base, w, w * 0.6, w * 0.5, 2, window_at=0.75, door_at=0.38, roof=roof,
                               chimney=x % 2 == 0, seed=x))
    # a windmill on the far hill
    out.append(toon(poly([(1150, 404), (1176, 404), (1170, 350), (1156, 350)]), '#e8d9b5', 2, depth=4, hi_depth=1))
    out.append(toon(path('M1152,352 Q1163,334 1174,352 Z'), ROOF_RED, 2, depth=2, hi_depth=0))
    for a in (20, 110, 200, 290):
        out.append(group(line([(0, 0), (0, -36)], INK, 5) + line([(0, 0), (0, -36)], '#f1e6c8', 3), 1163, 356,
                         rotate=a))
    # flowers scattered over the near meadow
    for i in range(70):
        x, y = r.uniform(0, W), r.uniform(560, 715)
        col = r.choice(['#f6efd9', '#f2d04a', '#e98aa6'])
        out.append(circle(x, y, 3).el(fill=col, stroke=shade(MEADOW_DARK, 0.2), stroke_width=1))
    # woods framing both sides
    for cx, base, s in ((40, 600, 60), (130, 640, 48), (70, 720, 70), (200, 700, 44), (1230, 610, 60),
                        (1150, 660, 46), (1250, 720, 66), (1080, 710, 40), (600, 430, 22), (560, 440, 18),
                        (820, 430, 20), (180, 470, 26), (230, 480, 20), (1200, 470, 24)):
        out.append(tree(cx, base, s))
    return doc(W, H, '<defs>%s</defs>%s' % (''.join(defs), ''.join(out)))


save(menu())
