"""The build screen's back button: a round wooden button with a curved arrow."""

import sys

sys.path.insert(0, 'lib')
from world_icons import *  # noqa: E402,F403

out = round_button(35, 35, 32, WOOD)
out += group(back_arrow(2.0, 1.1), 35, 36)
save(doc(70, 70, out))
