"""A small closed spell book, shown over the hero."""

import sys

sys.path.insert(0, 'lib')
from world_icons import *  # noqa: E402,F403

out = ellipse(24, 43, 15, 3).el(fill=INK, opacity=0.25)
out += book_closed(24, 24, 34, 38, WITCH, 2.0)
out += spark(40, 9, 5)
save(doc(48, 48, out))
