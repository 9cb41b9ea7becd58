"""Dwelling 6 in the castle view: the stables."""

import sys

sys.path.insert(0, 'lib')
from world_castle import save, view_image  # noqa: E402

save(view_image(6))
