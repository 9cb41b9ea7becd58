"""A decorative gold star medallion."""

import sys

sys.path.insert(0, 'lib')
from world_icons import *  # noqa: E402,F403

save(doc(64, 64, group(star_medallion(2.0, 29), 32, 32)))
