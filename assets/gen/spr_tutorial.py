"""The advisor who explains the game: an old, wise counsellor, seen head and shoulders, facing left
(the game mirrors him in the castle view). His origin is the image's bottom-right corner, so that he stands
inside the view at its bottom-right corner on the map; at 0.7 he stands inside the castle view's top band,
and he keeps clear of the bands' centred text there and on the battle's last band."""

import sys

sys.path.insert(0, 'lib')
from world_people import *  # noqa: E402,F403

SW = 2.5
ROBE = '#4a3f8f'


def bust():
    out = ''
    # shoulders and robe with a gold collar and chain of office
    body = path('M14,150 Q14,112 44,102 Q80,92 116,102 Q146,112 146,150 Z')
    out += toon(body, ROBE, SW, depth=12, hi_depth=4)
    out += toon(path('M52,104 Q80,122 108,104 L112,112 Q80,134 48,112 Z'), GOLD, SW, depth=3, hi_depth=1)
    out += stroke_path('M60,116 Q80,140 100,116', GOLD, 3)
    out += toon(circle(80, 136, 9), GOLD, SW, depth=2.5, hi_depth=1)
    out += toon(poly(star_points(80, 136, 5, 2.2)), ROYAL, 1, depth=0, hi_depth=0)
    # the head: bald crown, white tufts at the sides, a long white beard
    out += toon(ellipse(54, 58, 12, 16), BEARD_WHITE, SW, depth=3, hi_depth=1)
    out += head(80, 56, 36, SKIN, SW, 'calm', beard=BEARD_WHITE, brows=BEARD_WHITE)
    out += toon(path('M44,52 Q40,30 56,26 Q52,40 58,52 Z'), BEARD_WHITE, SW, depth=2, hi_depth=1)
    # a small scholar's cap and spectacles
    out += toon(path('M52,28 Q60,10 82,10 Q104,12 108,28 Q80,22 52,28 Z'), ROBE, SW, depth=3, hi_depth=1)
    out += line([(54, 27), (106, 27)], GOLD, 3)
    out += circle(94, 55, 7).el(fill='#dff2ff', fill_opacity=0.35, stroke=INK, stroke_width=2)
    out += circle(80, 55, 6).el(fill='#dff2ff', fill_opacity=0.35, stroke=INK, stroke_width=2)
    out += line([(86, 55), (87, 55)], INK, 2)
    return out


# drawn facing right on a 160 x 150 board, then turned to face left and brought down to 120 x 128
save(doc(120, 128, group(bust(), 131.4, -7.2, scale=(-0.9, 0.9))))
