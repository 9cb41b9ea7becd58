"""The cancel-spell ribbon: a red ribbon with a white X in a round seal."""

import sys

sys.path.insert(0, 'lib')
from world_icons import *  # noqa: E402,F403

out = ribbon(70, 24, 132, 30, '#c2473b', 2.0)
out += round_button(70, 24, 19, BLOOD)
out += cross(70, 24, 7.5, '#ffffff')
save(doc(140, 50, out))
