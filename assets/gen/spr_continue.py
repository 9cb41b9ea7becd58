"""The menu's "CONTINUE" button."""

import sys

sys.path.insert(0, 'lib')
from world_words import ROYAL, save, word_button  # noqa: E402

save(word_button('CONTINUE', ROYAL))
