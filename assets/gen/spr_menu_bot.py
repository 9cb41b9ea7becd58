"""The retreat button: a white flag on a round wooden button."""

import sys

sys.path.insert(0, 'lib')
from world_icons import *  # noqa: E402,F403

out = round_button(28, 28, 25, WOOD)
out += group(white_flag(1.8, 0.78), 30, 29)
save(doc(56, 56, out))
