"""The castle view's courtyard backdrop; its bottom 120 px lie under the army strip."""

import sys

sys.path.insert(0, 'lib')
from world_castle import backdrop, save  # noqa: E402

save(backdrop())
