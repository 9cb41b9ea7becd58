"""The defence icon: a blue heater shield with a gold star on a parchment medallion."""

import sys

sys.path.insert(0, 'lib')
from world_icons import *  # noqa: E402,F403

out = round_button(32, 32, 29, PARCHMENT)
out += group(shield(2.0, 0.92), 32, 32)
save(doc(64, 64, out))
