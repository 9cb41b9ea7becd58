"""The spell cost badge: a blue mana drop, one frame for each spell. The game writes the spell's cost on
it, centred on (20, 23), from the spell table."""

import sys

sys.path.insert(0, 'lib')
from world_icons import drop  # noqa: E402
from world_spells import *  # noqa: E402,F403


def badge(i):
    return drop(20, 23, 16, MANA, 2.0)


save(sheet(40, 40, 4, badge))
