"""The melee attack icon: two crossed swords on a parchment medallion."""

import sys

sys.path.insert(0, 'lib')
from world_icons import *  # noqa: E402,F403

out = round_button(32, 32, 29, PARCHMENT)
out += group(crossed_swords(2.0, 42), 32, 33)
save(doc(64, 64, out))
