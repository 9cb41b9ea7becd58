"""Build screen card 4: the archery tower in ruins, waiting to be rebuilt."""

import sys

sys.path.insert(0, 'lib')
from world_castle import card, save  # noqa: E402

save(card(4, False))
