"""The menu's "NEW GAME" button."""

import sys

sys.path.insert(0, 'lib')
from world_words import save, word_button  # noqa: E402

save(word_button('NEW GAME', '#3f9a48'))
