"""The player's castle on the world map: frame 0 the human castle, frame 1 a dwarf fortress in the rock."""

import sys

sys.path.insert(0, 'lib')
from world_build import dwarf_fortress, human_castle, save, sheet  # noqa: E402

save(sheet(220, 190, 2, lambda i: human_castle() if i == 0 else dwarf_fortress()))
