"""Build screen card 1, bought: the village huts restored, with a green check."""

import sys

sys.path.insert(0, 'lib')
from world_castle import card, save  # noqa: E402

save(card(1, True))
