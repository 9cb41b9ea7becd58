"""Dwelling 3 in the castle view: the barracks."""

import sys

sys.path.insert(0, 'lib')
from world_castle import save, view_image  # noqa: E402

save(view_image(3))
