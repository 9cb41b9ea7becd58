"""The spell cost badge: a blue mana drop with the cost; frames 5, 10, 15 and 25."""

import sys

sys.path.insert(0, 'lib')
from world_icons import drop  # noqa: E402
from world_spells import *  # noqa: E402,F403

COSTS = (5, 10, 15, 25)


def badge(i):
    out = drop(20, 23, 15, MANA, 2.0)
    out += text(20, 29, str(COSTS[i]), 15 if COSTS[i] >= 10 else 17, '#ffffff', INK, 2.2)
    return out


save(sheet(40, 40, 4, badge))
