"""The ranged attack icon: a bow with a nocked arrow on a parchment medallion."""

import sys

sys.path.insert(0, 'lib')
from world_icons import *  # noqa: E402,F403

out = round_button(32, 32, 29, PARCHMENT)
out += group(bow_and_arrow(2.0, 0.9), 32, 32, scale=0.95)
save(doc(64, 64, out))
