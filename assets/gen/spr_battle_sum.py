"""The spoils panel after a won battle: a parchment board with a plate at the top for the gold count and
an open treasure chest spilling coins."""

import sys

sys.path.insert(0, 'lib')
from world_svg import *  # noqa: E402,F403

SW = 2.5


def chest():
    out = ''
    out += ellipse(160, 300, 110, 14).el(fill=INK, opacity=0.25)
    # the lid, thrown open behind
    lid = path('M78,170 Q78,118 160,114 Q242,118 242,170 Z')
    out += toon(lid, '#8a5a34', SW, depth=8, hi_depth=3)
    out += line([(84, 150), (236, 150)], GOLD, 5)
    # the heap of gold inside
    r = rng(5)
    heap = path('M80,200 Q90,160 130,162 Q160,146 190,162 Q232,160 240,200 Z')
    out += toon(heap, GOLD, SW, depth=8, hi_depth=3)
    for k in range(12):
        x = r.uniform(96, 224)
        y = r.uniform(168, 196)
        out += ellipse(x, y, 9, 4).el(fill=light(GOLD, 0.3), stroke=shade(GOLD, 0.4), stroke_width=1.5)
    out += spark(130, 160, 10) + spark(200, 150, 8) + spark(166, 140, 12)
    # the box
    box = rect(72, 196, 176, 96, 10)
    out += toon(box, '#8a5a34', SW, depth=10, hi_depth=3)
    for x in (70, 238):
        out += toon(rect(x, 194, 12, 100, 3), GOLD, 2, depth=3, hi_depth=1)
    out += line([(76, 230), (244, 230)], shade('#8a5a34', 0.35), 2)
    out += line([(76, 262), (244, 262)], shade('#8a5a34', 0.35), 2)
    out += toon(path('M146,212 L174,212 L174,238 Q160,250 146,238 Z'), GOLD, 2, depth=3, hi_depth=1)
    out += flat(circle(160, 226, 4), INK, 0)
    # coins spilled in front
    for x, y in ((64, 292), (92, 300), (236, 298), (262, 290), (250, 306)):
        out += coin(x, y, 12, 2)
    return out


def panel():
    out = toon(rect(6, 40, 308, 294, 22), PARCHMENT, SW, depth=8, hi_depth=3)
    out += rect(16, 50, 288, 274, 16).el(fill='none', stroke=shade(PARCHMENT, 0.3), stroke_width=2,
                                         stroke_dasharray='8 6')
    # the plate the gold count is written on (its middle 150 px above the panel's centre)
    out += wood_plank(50, 0, 220, 44, SW, r=14, seed=8)
    out += parchment_band(62, 6, 196, 32, 2, r=10)
    out += coin(44, 22, 20, SW)
    out += chest()
    return out


save(doc(320, 340, panel()))
