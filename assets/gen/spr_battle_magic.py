"""The battle's magic button: the spell book on a small wooden plaque (the mana bar is drawn under it)."""

import sys

sys.path.insert(0, 'lib')
from world_svg import *  # noqa: E402,F403


def button():
    out = wood_plank(2, 2, 68, 44, 2.0, r=10, grain=False)
    out += rect(6, 6, 60, 36, 7).el(fill='none', stroke=GOLD, stroke_width=1.5)
    out += book_closed(30, 24, 26, 30, WITCH, 1.8)
    out += spark(52, 14, 6, '#bfe3ff') + spark(58, 30, 4, '#fff3b0') + spark(47, 34, 3, '#bfe3ff')
    return out


save(doc(72, 48, button()))
