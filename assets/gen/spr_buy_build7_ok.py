"""Build screen card 7, bought: the mage tower restored, with a green check."""

import sys

sys.path.insert(0, 'lib')
from world_castle import card, save  # noqa: E402

save(card(7, True))
