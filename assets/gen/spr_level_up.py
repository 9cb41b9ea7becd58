"""The "LEVEL UP!" toast: a golden ribbon scattered with stars."""

import sys

sys.path.insert(0, 'lib')
from world_words import ROYAL, save, toast  # noqa: E402

save(toast('LEVEL UP!', '#f6d676', ROYAL, stars=True))
