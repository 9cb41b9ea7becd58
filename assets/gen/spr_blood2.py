"""Hit splash 2: a spurt flung up and to the side, falling in an arc."""

import sys

sys.path.insert(0, 'lib')
from world_blood import *  # noqa: E402,F403


def frame(i):
    out = splash(i, 23, (-150, -30), 12, True)
    return out


save(sheet(96, 96, N, frame))
