"""The fire spell's page icon: a blazing fire ball in a round frame."""

import sys

sys.path.insert(0, 'lib')
from world_spells import *  # noqa: E402,F403

out = round_button(48, 48, 44, '#8f2a1e')
out += group(fireball(18, 2.0), 48, 52)
save(doc(96, 96, out))
