"""A white disc with an ink outline; the game writes a dark blue number on it."""

import sys

sys.path.insert(0, 'lib')
from world_icons import *  # noqa: E402,F403

out = toon(circle(45, 45, 40), '#ffffff', 4, depth=7, hi_depth=0, shadow='#dfe3ea')
out += circle(45, 45, 35).el(fill='none', stroke='#c8d2e0', stroke_width=1.5)
save(doc(90, 90, out))
