"""Build screen card 4, bought: the archery tower restored, with a green check."""

import sys

sys.path.insert(0, 'lib')
from world_castle import card, save  # noqa: E402

save(card(4, True))
