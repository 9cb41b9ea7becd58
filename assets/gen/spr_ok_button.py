"""The close / OK button: a green round button with a white check."""

import sys

sys.path.insert(0, 'lib')
from world_icons import *  # noqa: E402,F403

out = round_button(30, 30, 27, HEALTH)
d = 'M17,31 L26,40 L43,21'
out += stroke_path(d, INK, 9) + stroke_path(d, '#ffffff', 5)
save(doc(60, 60, out))
