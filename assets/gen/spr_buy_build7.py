"""Build screen card 7: the mage tower in ruins, waiting to be rebuilt."""

import sys

sys.path.insert(0, 'lib')
from world_castle import card, save  # noqa: E402

save(card(7, False))
