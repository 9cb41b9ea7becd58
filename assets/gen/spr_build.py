"""The recruit button: a royal-blue round button with a gold coin and a plus."""

import sys

sys.path.insert(0, 'lib')
from world_icons import *  # noqa: E402,F403

out = round_button(35, 35, 32, ROYAL)
out += group(coin_plus(2.0), 35, 36)
save(doc(70, 70, out))
