"""Build screen card 5, bought: the knights' hall restored, with a green check."""

import sys

sys.path.insert(0, 'lib')
from world_castle import card, save  # noqa: E402

save(card(5, True))
