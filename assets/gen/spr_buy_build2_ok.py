"""Build screen card 2, bought: the crossbow range restored, with a green check."""

import sys

sys.path.insert(0, 'lib')
from world_castle import card, save  # noqa: E402

save(card(2, True))
