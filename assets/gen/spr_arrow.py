"""A plain arrow pointing right; the game turns it to point anywhere."""

import sys

sys.path.insert(0, 'lib')
from world_icons import *  # noqa: E402,F403

save(doc(50, 50, group(right_arrow(2.0, 1.15), 25, 25)))
