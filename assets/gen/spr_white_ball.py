"""A white disc with an ink outline; the game writes a dark blue number on it. The disc's centre lies 38 px
above the image's origin, where the middle of the number's digits falls."""

import sys

sys.path.insert(0, 'lib')
from world_icons import *  # noqa: E402,F403

out = toon(circle(50, 50, 45), '#ffffff', 4, depth=7, hi_depth=0, shadow='#dfe3ea')
out += circle(50, 50, 39).el(fill='none', stroke='#c8d2e0', stroke_width=1.5)
save(doc(100, 100, out))
