"""The player's castle on the world map: frame 0 the human castle, frame 1 a dwarf fortress in the rock."""

import sys

sys.path.insert(0, 'lib')
from world_build import *  # noqa: E402,F403

SW = 2.0


def human():
    out = ellipse(112, 178, 104, 12).el(fill='#2b2118', opacity=0.22)
    # the keep behind the wall
    out += tower(110, 128, 54, 66, SW, roof=ROYAL, roof_h=52, windows=1, banner=None, seed=3)
    # back corner towers
    for cx in (52, 168):
        out += tower(cx, 132, 32, 62, SW, roof=ROYAL, roof_h=38, windows=1, seed=cx)
    # curtain wall with the gate
    out += wall(34, 176, 152, 52, SW, seed=9)
    out += toon(rect(88, 106, 44, 70, SW), STONE, SW, depth=6, hi_depth=2)
    out += crenels(86, 108, 48, SW, STONE, n=3)
    out += gate(96, 134, 28, 42, SW)
    out += toon(poly([(102, 116), (118, 116), (118, 128), (110, 124), (102, 128)]), ROYAL, 1.5, depth=2,
                hi_depth=0)
    out += circle(110, 120, 2.5).el(fill=GOLD, stroke=INK, stroke_width=1)
    # front towers with banners
    for cx, right in ((26, False), (194, True)):
        out += tower(cx, 184, 40, 84, SW, roof=ROYAL, roof_h=44, windows=2, banner=None, seed=cx + 1)
        out += flag(cx, 62, 26, ROYAL, SW * 0.8, right=right)
    # the keep's banner over everything
    out += flag(110, 26, 24, ROYAL, SW * 0.8)
    return out


def dwarf():
    r = rng(41)
    out = ellipse(112, 180, 106, 11).el(fill='#2b2118', opacity=0.22)
    # the rock the hall is cut into
    p = [(2, 186), (6, 120), (22, 84), (44, 70), (58, 40), (84, 22), (108, 10), (134, 20), (156, 44),
         (178, 52), (200, 86), (214, 124), (218, 186)]
    out += toon(path(smooth_closed(p)), ROCK, SW, depth=14, hi_depth=4)
    for a, b in (((30, 110), (44, 96)), ((168, 80), (184, 100)), ((70, 52), (86, 40)), ((150, 60), (160, 74))):
        out += line([a, b], shade(ROCK, 0.45), 2)
    # snow on the crown of the rock
    out += path('M84,24 Q108,4 134,22 Q124,30 114,24 Q104,32 96,26 Q90,32 84,24 Z').el(
        fill='#f4f1ea', stroke=INK, stroke_width=1.5)
    # carved facade: a flat-topped hall front with pillars
    out += toon(rect(46, 86, 128, 96, 2), '#a79f8e', SW, depth=8, hi_depth=2)
    out += toon(poly([(40, 92), (110, 58), (180, 92)]), '#b7af9c', SW, depth=5, hi_depth=2)
    out += poly([(64, 86), (110, 66), (156, 86)]).el(fill=shade('#b7af9c', 0.25), stroke=INK, stroke_width=1.5)
    # a gold rune in the gable
    out += stroke_path('M104,72 L110,82 L116,72 M110,70 L110,84', GOLD, 2.4)
    for x in (52, 78, 136, 162):
        out += toon(rect(x, 98, 12, 84, 2), '#bdb5a2', 1.6, depth=3, hi_depth=1.5)
        out += flat(rect(x - 3, 94, 18, 6, 1), '#c9c2b0', 1.6)
    # the great door, square-topped and iron-banded
    out += flat(rect(90, 112, 40, 70, 1), '#231b16', SW)
    out += toon(rect(93, 116, 34, 66, 1), '#6e4a2c', 1.6, depth=5, hi_depth=1.5)
    for y in (128, 150, 170):
        out += line([(94, y), (126, y)], IRON, 2.4)
    out += circle(110, 140, 4).el(fill=GOLD, stroke=INK, stroke_width=1.2)
    # squat watch towers either side with crenels and red banners
    for cx in (24, 196):
        out += toon(rect(cx - 18, 112, 36, 72, 2), '#9a927f', SW, depth=6, hi_depth=2)
        out += bricks(cx - 18, 114, 36, 68, SW, seed=cx)
        out += crenels(cx - 20, 114, 40, SW, '#9a927f', n=3)
        out += window(cx - 5, 126, 10, 14, SW, lit=True)
        out += toon(poly([(cx - 9, 146), (cx + 9, 146), (cx + 9, 172), (cx, 165), (cx - 9, 172)]), BLOOD, 1.5,
                    depth=3, hi_depth=1)
        out += stroke_path('M%d,152 l4,5 l4,-5' % (cx - 4), GOLD, 1.8)
    # braziers by the door
    for cx in (84, 136):
        out += flat(rect(cx - 4, 168, 8, 14, 1), IRON, 1.5)
        out += path('M%d,168 Q%d,156 %d,150 Q%d,158 %d,168 Z' % (cx - 5, cx - 4, cx, cx + 5, cx + 5)).el(
            fill='#f2a03a', stroke=INK, stroke_width=1.2)
        out += path('M%d,168 Q%d,162 %d,158 Q%d,163 %d,168 Z' % (cx - 2, cx - 2, cx, cx + 2, cx + 2)).el(
            fill='#ffe27a')
    return out


save(sheet(220, 190, 2, lambda i: human() if i == 0 else dwarf()))
