"""The ice spell's page icon: a cluster of ice shards in a round frame."""

import sys

sys.path.insert(0, 'lib')
from world_spells import *  # noqa: E402,F403

out = round_button(48, 48, 44, '#2f6f9f')
out += group(ice_cluster(2.0, 1.15), 48, 50)
save(doc(96, 96, out))
