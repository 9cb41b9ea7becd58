"""The storm spell's page icon: a thundercloud with lightning in a round frame."""

import sys

sys.path.insert(0, 'lib')
from world_spells import *  # noqa: E402,F403

out = round_button(48, 48, 44, '#3b3f66')
out += group(storm(2.0, 1.15), 48, 46)
save(doc(96, 96, out))
