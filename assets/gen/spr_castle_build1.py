"""Dwelling 1 in the castle view: the village huts."""

import sys

sys.path.insert(0, 'lib')
from world_castle import save, view_image  # noqa: E402

save(view_image(1))
