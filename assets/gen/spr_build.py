"""The recruitment panel's buy button: a green plaque with a gold coin over the word "BUY"."""

import sys

sys.path.insert(0, 'lib')
from world_icons import *  # noqa: E402,F403

out = plaque_button(35, 33, 64, 62, '#3f9a48')
out += coin(35, 23, 12)
out += text(35, 52, 'BUY', 16, '#fff8e0', INK, 2.2)
save(doc(70, 70, out))
