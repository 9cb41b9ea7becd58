"""The build screen's "BUY" button."""

import sys

sys.path.insert(0, 'lib')
from world_words import save, word_button  # noqa: E402

save(word_button('BUY', '#3f9a48', 160, 60))
