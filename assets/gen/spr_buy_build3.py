"""Build screen card 3: the barracks in ruins, waiting to be rebuilt."""

import sys

sys.path.insert(0, 'lib')
from world_castle import card, save  # noqa: E402

save(card(3, False))
