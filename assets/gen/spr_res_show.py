"""The gold panel at the view's top-right corner: a wooden board with a parchment plate for the number
and a gold coin at its left end."""

import sys

sys.path.insert(0, 'lib')
from world_svg import *  # noqa: E402,F403


def panel():
    out = wood_plank(8, 3, 170, 38, 2.0, r=10, seed=4)
    out += parchment_band(40, 9, 130, 26, 1.6, r=7)
    out += coin(24, 22, 17, 2.0)
    return out


save(doc(180, 44, panel()))
