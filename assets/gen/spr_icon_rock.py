"""The rock spell's page icon: a heap of boulders in a round frame."""

import sys

sys.path.insert(0, 'lib')
from world_spells import *  # noqa: E402,F403

out = round_button(48, 48, 44, '#8a6a4a')
out += group(rock_pile(2.0, 1.2), 48, 50)
save(doc(96, 96, out))
