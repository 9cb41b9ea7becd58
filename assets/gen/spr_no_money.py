"""The "NO MONEY" toast on a parchment ribbon."""

import sys

sys.path.insert(0, 'lib')
from world_words import save, toast  # noqa: E402

save(toast('NO MONEY'))
