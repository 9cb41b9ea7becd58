"""The recruitment panel's close button: a plain round wooden button with a cross, the game's look for
closing a panel (the build screen's back button is its twin), so that no one takes it for buying."""

import sys

sys.path.insert(0, 'lib')
from world_icons import *  # noqa: E402,F403

out = round_button(30, 30, 27, WOOD)
out += cross(30, 30, 8, PARCHMENT)
save(doc(60, 60, out))
