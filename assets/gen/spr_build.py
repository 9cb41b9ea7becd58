"""The recruitment panel's buy button: a green plaque with a gold coin over the word "BUY"."""

import sys

sys.path.insert(0, 'lib')
from world_icons import *  # noqa: E402,F403

out = plaque_button(35, 33, 64, 62, '#3f9a48')
# the word as large as the plaque holds: a phone shows it 30 pixels of 720 tall
out += coin(35, 19, 10)
out += text(35, 56, 'BUY', 21, '#fff8e0', INK, 2.6)
save(doc(70, 70, out))
