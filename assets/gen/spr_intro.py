"""The intro's storybook picture, shown in six framings: the fallen kingdom with its ruined castle (top
left), the village burning (right), the rebels marching with their witch (right, lower), and in the
lower left the king and his old advisor, who points the way back to the castle. Below them the near meadow
runs on far enough that every framing fills a display as tall as 4:3 (the last one, from (143, 380), needs
873 rows)."""

import sys

sys.path.insert(0, 'lib')
from world_build import *  # noqa: E402,F403
from world_fx import puff  # noqa: E402
from world_people import advisor, king, rebel, witch  # noqa: E402

W, H = 800, 880


def flames(x, base, s, seed):
    r = rng(seed)
    out = ''
    for k in range(3):
        dx = (k - 1) * 9 * s
        h = r.uniform(22, 34) * s
        d = 'M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z' % tuple(fmt(float(v)) for v in (
            x + dx - 8 * s, base, x + dx - 10 * s, base - h * 0.6, x + dx + 2 * s, base - h, x + dx + 10 * s,
            base - h * 0.4, x + dx + 8 * s, base))
        out += toon(path(d), '#f28a2e', 2, depth=3 * s, hi_depth=0, shadow='#d2452b')
        out += ellipse(x + dx, base - h * 0.25, 3.5 * s, 6 * s).el(fill='#ffe27a')
    return out


def smoke_column(x, y, s, seed, colour='#7d7470'):
    out = ''
    for k in range(5):
        out += puff(x + k * 10 * s + (k % 2) * 6 * s, y - k * 26 * s, (14 + k * 5) * s, colour, 0.85 - k * 0.12,
                    seed + k)
    return out


def ruined_castle():
    """The human castle with its towers broken off, faded and smoking."""
    r = rng(8)
    cut = [(-6, 150)]
    for i in range(12):
        cut.append((i * 20, 60 + r.uniform(0, 50) + (25 if i in (5, 6) else 0)))
    cut.append((226, 150))
    clip = cut + [(226, 200), (-6, 200)]
    cid, fid = uid('c'), uid('f')
    out = ('<clipPath id="%s"><polygon points="%s"/></clipPath>'
           '<filter id="%s" x="-10%%" y="-10%%" width="120%%" height="120%%">'
           '<feColorMatrix in="SourceGraphic" type="saturate" values="0.3" result="faded"/>'
           '<feMorphology in="SourceAlpha" operator="dilate" radius="1.2" result="grown"/>'
           '<feFlood flood-color="%s"/><feComposite in2="grown" operator="in" result="edge"/>'
           '<feMerge><feMergeNode in="edge"/><feMergeNode in="faded"/></feMerge></filter>') % (
               cid, pts(clip), fid, INK)
    out += '<g filter="url(#%s)"><g clip-path="url(#%s)">%s</g></g>' % (fid, cid, human_castle(2.0))
    out += rubble(40, 186, 60, 2, seed=3) + rubble(170, 188, 70, 2, seed=4)
    out += flag(112, 110, 30, shade(ROYAL, 0.3), 1.6)
    return out


def sky(defs, out):
    gid, g = linear([(0, '#6f7f9c'), (0.45, '#c9b7a4'), (1, '#f0c890')])
    defs.append(g)
    out.append(rect(0, 0, W, 330).el(fill='url(#%s)' % gid))
    # the glow of the fires over the village
    gf, g2 = radial([(0, '#ff9a4a', 0.55), (1, '#ff9a4a', 0)])
    defs.append(g2)
    out.append(ellipse(620, 250, 260, 160).el(fill='url(#%s)' % gf))


def land(out):
    out.append(path('M0,230 Q120,170 250,200 Q400,160 520,210 Q660,170 800,200 L800,%d L0,%d Z' % (H, H)).el(
        fill='#8aa36a'))
    out.append(toon(path('M0,300 Q160,250 360,280 Q560,240 800,290 L800,%d L0,%d Z' % (H, H)), '#7fa75a', 2.5,
                    depth=0, hi_depth=3))
    # the castle's hill, its foot hidden by the nearest meadow
    out.append(toon(path('M-20,470 Q40,210 210,190 Q370,200 460,470 Z'), '#7d9a5c', 2.5, depth=10, hi_depth=3))
    out.append(toon(path('M0,420 Q220,370 420,400 Q620,370 800,410 L800,%d L0,%d Z' % (H, H)), MEADOW, 2.5,
                    depth=0, hi_depth=3))
    # the road winding from the castle down to the king
    road = 'M205,250 Q170,300 220,340 Q280,380 220,430 Q170,470 200,600'
    out.append(stroke_path(road, shade(ROAD, 0.25), 30, 0.6) + stroke_path(road, ROAD, 22))


def village(out):
    for x, base, w, roof, burning in ((470, 268, 50, THATCH, True), (540, 282, 44, ROOF_RED, False),
                                      (610, 262, 56, THATCH, True), (690, 280, 46, ROOF_RED, True),
                                      (750, 266, 42, THATCH, False)):
        out.append(gable_house(x, base, w, w * 0.62, w * 0.5, 2, window_at=0.75, door_at=0.38, roof=roof,
                               ruined=burning, seed=x))
        if burning:
            out.append(flames(x + w * 0.5, base - w * 0.62, 1.0, x))
    for x, y, seed in ((480, 200, 1), (630, 190, 11), (700, 212, 21)):
        out.append(smoke_column(x, y, 1.0, seed))


def rebels(out):
    # a marching mob, far ones first, all heading left towards the castle
    mob = [(430, 372, 0.62, '#7a5a3a', 'torch'), (478, 366, 0.6, '#5b6770', 'pitchfork'),
           (526, 374, 0.64, '#5f7a3a', 'pitchfork'), (574, 364, 0.6, '#7a5a3a', 'torch'),
           (620, 376, 0.62, BLOOD, 'pitchfork'), (668, 368, 0.6, '#5b6770', 'torch'),
           (452, 420, 0.78, '#5f7a3a', 'pitchfork'), (508, 428, 0.8, '#7a5a3a', 'torch'),
           (566, 420, 0.78, BLOOD, 'pitchfork'), (624, 430, 0.8, '#5b6770', 'pitchfork'),
           (486, 478, 0.92, '#7a5a3a', 'pitchfork'), (552, 486, 0.95, '#5b6770', 'torch')]
    for k, (x, y, s, c, prop) in enumerate(mob):
        out.append(ellipse(x, y, 16 * s, 4 * s).el(fill=INK, opacity=0.2))
        out.append(group(rebel(2.0 / s, c, prop, seed=k), x, y, scale=(-s, s)))
    # their leader, the witch, with her sickly glow
    gid, g = radial([(0, '#b58ae0', 0.6), (1, '#b58ae0', 0)])
    out.append('<defs>%s</defs>' % g + circle(690, 440, 90).el(fill='url(#%s)' % gid))
    out.append(ellipse(690, 508, 26, 6).el(fill=INK, opacity=0.25))
    out.append(group(witch(2.0 / 1.15), 690, 508, scale=(-1.15, 1.15)))


def king_and_advisor(out):
    out.append(ellipse(120, 536, 50, 10).el(fill=INK, opacity=0.22))
    out.append(ellipse(262, 540, 50, 10).el(fill=INK, opacity=0.22))
    # a rock by the road where the king has stopped
    out.append(toon(path(smooth_closed([(60, 540), (66, 506), (110, 494), (160, 504), (172, 540)])), ROCK, 2.5,
                    depth=8, hi_depth=3))
    out.append(group(king(2.0 / 1.5, 'sad'), 118, 536, scale=1.5))
    out.append(group(advisor(2.0 / 1.5, 'calm', pointing=True), 262, 540, scale=(-1.5, 1.5)))
    # a little signpost back to the castle
    out.append(line([(330, 560), (330, 480)], INK, 6) + line([(330, 560), (330, 480)], '#8a6238', 3))
    out.append(toon(poly([(300, 482), (350, 482), (350, 500), (300, 500), (290, 491)]), '#a5733e', 2, depth=3,
                    hi_depth=1))
    out.append(toon(poly([(308, 460), (302, 472), (308, 484)]), '#a5733e', 0, depth=0, hi_depth=0))
    # flowers and tufts in the foreground
    r = rng(12)
    for i in range(40):
        x, y = r.uniform(0, 800), r.uniform(520, 598)
        if r.random() < 0.6:
            out.append(stroke_path('M%s,%s l-3,-7 M%s,%s l1,-9 M%s,%s l4,-6' % (
                fmt(x), fmt(y), fmt(x + 3), fmt(y), fmt(x + 6), fmt(y)), MEADOW_DARK, 2, 0.8))
        else:
            out.append(circle(x, y, 3).el(fill=r.choice(['#f6efd9', '#f2d04a', '#e98aa6']),
                                          stroke=shade(MEADOW_DARK, 0.2), stroke_width=1))


def near_meadow(out):
    """The foreground under the king and the mob: a nearer slope, bushes at the corners, flowers."""
    out.append(toon(path('M0,610 Q200,585 420,606 Q620,588 800,612 L800,%d L0,%d Z' % (H, H)), '#76ab4f', 2.5,
                    depth=0, hi_depth=3))
    road = 'M200,600 Q230,760 170,%d' % H
    out.append(stroke_path(road, shade(ROAD, 0.25), 44, 0.6) + stroke_path(road, ROAD, 34))
    for cx, cy, s in ((40, 820, 70), (760, 800, 80), (470, 860, 46)):
        bush = ''.join(circle(cx + dx * s, cy + dy * s, rr * s).el(fill=INK, stroke=INK, stroke_width=4)
                       for dx, dy, rr in ((0, -0.3, 0.7), (-0.6, 0.1, 0.55), (0.6, 0.1, 0.55)))
        bush += ''.join(circle(cx + dx * s, cy + dy * s, rr * s).el(fill=shade(FOREST, 0.1))
                        for dx, dy, rr in ((0, -0.3, 0.7), (-0.6, 0.1, 0.55), (0.6, 0.1, 0.55)))
        bush += ''.join(circle(cx + dx * s - 4, cy + dy * s - 6, rr * s * 0.78).el(fill='#4f8440')
                        for dx, dy, rr in ((0, -0.3, 0.7), (-0.6, 0.1, 0.55), (0.6, 0.1, 0.55)))
        out.append(bush)
    r = rng(13)
    for i in range(70):
        x, y = r.uniform(0, 800), r.uniform(610, H - 6)
        if r.random() < 0.6:
            out.append(stroke_path('M%s,%s l-4,-9 M%s,%s l1,-12 M%s,%s l5,-8' % (
                fmt(x), fmt(y), fmt(x + 4), fmt(y), fmt(x + 8), fmt(y)), MEADOW_DARK, 2.4, 0.8))
        else:
            out.append(circle(x, y, 4).el(fill=r.choice(['#f6efd9', '#f2d04a', '#e98aa6']),
                                          stroke=shade(MEADOW_DARK, 0.2), stroke_width=1.2))


def picture():
    defs, out = [], []
    sky(defs, out)
    land(out)
    out.append(group(ruined_castle(), 100, 70, scale=1.0))
    out.append(smoke_column(150, 96, 1.1, 40, '#6d6462'))
    out.append(smoke_column(250, 110, 0.9, 50, '#6d6462'))
    village(out)
    near_meadow(out)
    rebels(out)
    king_and_advisor(out)
    # a soft storybook edge
    gv, g = radial([(0.65, '#2b2118', 0), (1, '#2b2118', 0.3)], 0.5, 0.5, 0.72)
    defs.append(g)
    out.append(rect(0, 0, W, H).el(fill='url(#%s)' % gv))
    return doc(W, H, '<defs>%s</defs>%s' % (''.join(defs), ''.join(out)))


save(picture())
