"""Hit splash 3: a low spatter of fine drops thrown sideways with a puff of mist."""

import sys

sys.path.insert(0, 'lib')
from world_blood import *  # noqa: E402,F403


def frame(i):
    out = splash(i, 37, (-200, 20), 18, False)
    s = bell(i / (N - 1), 0, 0.8)
    out = glow(48, 48, 30 * s + 6, '#e06a5a', 0.5 * s) + out
    return out


save(sheet(96, 96, N, frame))
