"""Hit splash 1: a round spray of drops flung in every direction."""

import sys

sys.path.insert(0, 'lib')
from world_blood import *  # noqa: E402,F403


def frame(i):
    out = splash(i, 11, (-180, 180), 14, True)
    return out


save(sheet(96, 96, N, frame))
