"""Build screen card 3, bought: the barracks restored, with a green check."""

import sys

sys.path.insert(0, 'lib')
from world_castle import card, save  # noqa: E402

save(card(3, True))
