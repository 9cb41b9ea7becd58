"""Build screen card 5: the knights' hall in ruins, waiting to be rebuilt."""

import sys

sys.path.insert(0, 'lib')
from world_castle import card, save  # noqa: E402

save(card(5, False))
