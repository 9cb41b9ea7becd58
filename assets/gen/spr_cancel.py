"""The close button: a red round button with a white X."""

import sys

sys.path.insert(0, 'lib')
from world_icons import *  # noqa: E402,F403

out = round_button(28, 28, 25, BLOOD)
out += cross(28, 28, 8.5, '#ffffff')
save(doc(56, 56, out))
