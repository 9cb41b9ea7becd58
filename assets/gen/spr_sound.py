"""The sound switch: frame 0 a speaker with sound waves, frame 1 the speaker crossed out."""

import sys

sys.path.insert(0, 'lib')
from world_icons import *  # noqa: E402,F403

def frame(i):
    out = round_button(28, 28, 25, ROYAL)
    return out + group(speaker(1.8, i == 1), 29, 28, scale=0.95)


save(sheet(56, 56, 2, frame))
